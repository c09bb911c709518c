#include "app/BrowserRun.h"

#ifdef __EMSCRIPTEN__
#include "platform/runtime/SdlLibrary.h"
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlayRun.h"
#include "app/Run.h"
#include "match/GameManager.h"
#include "deployment/TroopQueueItem.h"
#include "platform/device/VibrationHaptics.h"
#include "platform/render/Display.h"
#include "platform/runtime/Time.h"
#include "platform/settings/DurableWrites.h"
#include "platform/ui/FontCache.h"

// The page's side (web/pre.js): the IndexedDB hand-over and the page's size.
EM_JS(int, tp_page_storing, (), { return Module.tpStoring ? Module.tpStoring() : 0; });
EM_JS(void, tp_page_store, (), { if (Module.tpStore) Module.tpStore(); });
// The canvas's CSS size: the page less the safe-area insets.
EM_JS(int, tp_page_width, (), { return (Module.canvas.clientWidth || window.innerWidth) | 0; });
EM_JS(int, tp_page_height, (), { return (Module.canvas.clientHeight || window.innerHeight) | 0; });

namespace tp {
namespace {

constexpr double kCostReportMs = 5000;

struct Page {
    explicit Page(const Options& o, const GameHooks& h) : run(o, h) {}
    PlayRun run;
    double lastFrameMs = -1e9;  // when the last game frame ran
    // Our own work per frame since the last report.
    double costSince = 0, costSum = 0, costMax = 0;
    int costFrames = 0;
};

Page* g_page = nullptr;

void ReportCost(Page& p, double now) {
    if (p.costFrames > 0)
        std::printf("tidepush: frame cost %.2f ms average, %.2f ms max over %d frames\n", p.costSum / p.costFrames,
                    p.costMax, p.costFrames);
    p.costSince = now;
    p.costSum = p.costMax = 0;
    p.costFrames = 0;
}

void PageFrame() {
    Page& p = *g_page;
    const double now = emscripten_get_now();
    // The last frame's durable writes are still on their way to IndexedDB.
    if (tp_page_storing()) return;
    const double target = 1000.0 / std::max(1, Time::targetFrameRate());
    if (now - p.lastFrameMs < target * 0.9) return;
    p.lastFrameMs = now;

    const bool more = p.run.Frame(/*paceFrames=*/false);
    const double cost = emscripten_get_now() - now;
    if (DurableWrites::TakePending()) tp_page_store();

    p.costSum += cost;
    p.costMax = std::max(p.costMax, cost);
    ++p.costFrames;
    if (now - p.costSince >= kCostReportMs) ReportCost(p, now);
    if (!more) {
        emscripten_cancel_main_loop();
        p.run.Report();
        std::printf("tidepush: the run is over\n");
    }
}

// A logical point (origin bottom-left) as CSS pixels of the canvas (origin top-left).
nlohmann::json CanvasPoint(float lx, float ly) {
    Display* d = Display::Current();
    if (!d) return nullptr;
    float px = 0, py = 0;
    d->LogicalToOutput(lx, ly, px, py);
    int cssWidth = 0, cssHeight = 0;  // SDL's window size is the canvas's CSS size
    if (d->window()) SDL_GetWindowSize(d->window(), &cssWidth, &cssHeight);
    const float toCss = float(cssWidth) / float(std::max(1, d->outputWidth()));
    return {px * toCss, py * toCss};
}

}  // namespace

int StartInBrowser(const Options& options, const GameHooks& hooks) {
    FontCache::SetFontPath("/game/fonts/ui.ttf");
    static VibrationHaptics vibration;  // the page's haptics, for as long as it lives
    Haptics::SetInstance(&vibration);
    g_page = new Page(options, hooks);
    g_page->run.SetTouchPage(true);
    g_page->run.SetWindowSize(tp_page_width(), tp_page_height());
    if (std::optional<int> rc = g_page->run.Configure()) {
        std::fprintf(stderr, "tidepush: the game cannot start here\n");
        return *rc;
    }
    g_page->costSince = emscripten_get_now();
    emscripten_set_main_loop(PageFrame, 0, false);
    return 0;
}

}  // namespace tp

// The page is hidden or closing (web/pre.js, which then stores the data folder).
extern "C" EMSCRIPTEN_KEEPALIVE void tp_page_hidden() {
    if (tp::g_page && tp::g_page->run.session()) tp::g_page->run.PageHidden();
}

// Whether a match is being played now: the page offers a new build only outside one.
extern "C" EMSCRIPTEN_KEEPALIVE int tp_in_match() {
    return tp::g_page && tp::g_page->run.session() && tp::GameManager::GameState() == tp::GameState::RUNNING;
}

// What the page shows tests and testers: the state dump, and where a finger would
// go now (CSS pixels of the canvas) to click the front end's buttons or to drag
// the first charged troop onto each lane. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tp_state() {
    static std::string text;
    using namespace tp;
    if (!g_page || !g_page->run.session()) return "{}";
    GameSession& s = *g_page->run.session();
    nlohmann::ordered_json j = DumpState(s, g_page->run.hooks());
    nlohmann::ordered_json touch = nlohmann::ordered_json::object();
    // The autopilot's buttons, and a few more a phone's test presses: the home
    // screen's settings, haptics switch and settings close, the pause button and the
    // pause card's Resume.
    static const std::vector<ScreenButton> kMore = {ScreenButton::Settings, ScreenButton::HapticToggle,
                                                    ScreenButton::SettingsClose, ScreenButton::Pause,
                                                    ScreenButton::Resume};
    for (const auto* roles : {&Autopilot::ButtonRoles(), &kMore})
        for (ScreenButton role : *roles) {
            Vec2 at;
            if (Autopilot::ButtonPoint(s.scene(), role, at)) touch[ScreenButtons::Key(role)] = CanvasPoint(at.x, at.y);
        }
    auto drags = nlohmann::ordered_json::array();
    if (TroopQueueItem* slot = Autopilot::ChargedSlot(s.scene()))
        for (int lane = 0;; ++lane) {
            Vec3 from, to;
            if (!Autopilot::PlanDrag(slot, lane, from, to)) break;
            drags.push_back({{"from", CanvasPoint(from.x, from.y)}, {"to", CanvasPoint(to.x, to.y)}});
        }
    touch["drags"] = std::move(drags);
    j["touch"] = std::move(touch);
    j["paused"] = g_page->run.paused();
    text = j.dump();
    return text.c_str();
}
#endif
