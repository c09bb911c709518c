#include "platform/publisher/PublisherSdk.h"

#include <utility>

#include "platform/publisher/LocalPublisherSdk.h"

namespace tp {
namespace {
thread_local PublisherSdk* t_installed = nullptr;

// Never ticked by anyone, so its advertisements take no time: a caller waiting
// for a completion callback still gets it.
LocalPublisherSdk& DefaultSdk() {
    thread_local LocalPublisherSdk sdk([] {
        LocalPublisherSdk::Config config;
        config.headless = true;
        config.interstitialSeconds = 0;
        config.rewardedSeconds = 0;
        return config;
    }());
    return sdk;
}
}  // namespace

PublisherSdk& PublisherSdk::Instance() { return t_installed ? *t_installed : DefaultSdk(); }

PublisherSdk* PublisherSdk::SetInstance(PublisherSdk* sdk) { return std::exchange(t_installed, sdk); }

}  // namespace tp
