/*
 * One process-wide flag that Written raises; TakePending reads and clears it in a single exchange,
 * so a write in between is not lost.
 */
#include "platform/settings/DurableWrites.h"

#include <atomic>

namespace tp {
namespace {
std::atomic<bool> g_pending{false};
}  // namespace

void DurableWrites::Written(const std::filesystem::path&) { g_pending.store(true, std::memory_order_release); }

bool DurableWrites::TakePending() { return g_pending.exchange(false, std::memory_order_acq_rel); }

}  // namespace tp
