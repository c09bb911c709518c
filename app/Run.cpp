#include "app/Run.h"

#include <chrono>
#include <cstdio>

#include "app/GameSession.h"
#include "platform/runtime/Log.h"

namespace tp {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60;

uint64_t ClockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunPlay(const Options& o) {
    Log::SetVerbose(o.verbose);
    GameSession::Config cfg;
    cfg.dataDir = o.dataDir.empty() ? SettingsStore::DefaultDataDir() : o.dataDir;
    cfg.seed = o.seedGiven ? o.seed : ClockSeed();
    cfg.headless = o.headless;
    cfg.cohort = o.cohort;
    cfg.events = o.events;
    cfg.noReward = o.noReward;
    cfg.consent = o.consent;
    GameSession session(cfg, [](Scene&) {});
    if (!session.ok()) {
        std::fprintf(stderr, "tidepush: %s\n", session.error().c_str());
        return 1;
    }
    // Headless: a virtual clock, as fast as the machine goes.
    long frames = o.frames ? *o.frames : o.seconds ? long(*o.seconds / kHeadlessFrame + 0.5) : 600;
    for (long i = 0; i < frames; ++i) session.Frame(kHeadlessFrame, true);
    return 0;
}

}  // namespace tp
