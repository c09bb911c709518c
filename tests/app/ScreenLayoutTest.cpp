// Every screen at 540 x 960, and on a phone's page at 390 x 844 (the taller frame):
// no two of its elements lie on each other unless one is part of the other (a label
// on its button, a panel and what it holds) or the pair is one of the few meant to
// overlap; the queue rows stay inside the frame; and on the phone no text is drawn
// smaller than about 12 CSS pixels.
//
// The elements are what a frame draws (each graphic's box, a text's ink) and the 3D
// figures of the queue rows and the upgrade panel (their projected bounds). Set
// TP_LAYOUT_DUMP=1 to print every element of every screen checked, TP_LAYOUT_SHOTS=DIR
// to keep a picture of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <fnmatch.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AdOverlayView.h"
#include "app/GameHooks.h"
#include "app/PauseCard.h"
#include "app/PlayRun.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "deployment/TroopQueueItem.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/SaveWarning.h"
#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "content/PausePort.h"
#include "platform/runtime/Ports.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

constexpr float kW = float(Display::kLogicalWidth);
float FrameHeight() { return float(Display::LogicalHeight()); }

// The phone of these checks: 390 CSS pixels wide, and the smallest text it may show.
constexpr int kPhoneWidth = 390, kPhoneHeight = 844;
constexpr float kSmallestCssPixels = 11.5f;  // "about 12"

struct Element {
    std::string path;  // object names from the scene root, '/' between
    GameObject* object;
    UiRect box;        // logical pixels, origin bottom-left
    float alpha = 1;   // how much of what lies under it it covers (graphics only)
    bool text = false;
    bool solid = false;  // a flat shape (a panel, a shade, a cover): hides by its alpha alone
};

// The first level of each lane layout in the authored table, in level order (a
// layout: how many narrow, medium and wide lanes).
std::vector<int> FirstLevelOfEachLayout(bool wide) {
    std::ifstream in(std::string(TP_SOURCE_DIR) + "/content/data/levels_normal.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::vector<int> levels;
    std::vector<std::array<int, 3>> seen;
    int previousMax = 0;
    for (const auto& row : table["m_levelDataList"]) {
        const std::array<int, 3> layout = {row["lane_S"].get<int>(), row["lane_M"].get<int>(), row["lane_L"].get<int>()};
        if ((layout[2] > 0) == wide && std::find(seen.begin(), seen.end(), layout) == seen.end()) {
            seen.push_back(layout);
            levels.push_back(previousMax + 1);
        }
        previousMax = row["maxLevel"].get<int>();
    }
    return levels;
}

std::string PathOf(const GameObject* go) {
    std::string p = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

bool Match(const char* pattern, const std::string& path) { return fnmatch(pattern, path.c_str(), 0) == 0; }

UiRect Intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const UiRect& outer, const UiRect& inner) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}

// The screen box of everything a 3D figure (or a queue slot) draws (its renderers and its children's).
bool FigureBox(GameObject* root, UiRect& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    bool any = false;
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    std::vector<Transform*> todo{root->transform()};
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        if (!t->gameObject()->activeInHierarchy()) continue;
        for (Renderer* r : t->gameObject()->GetComponents<Renderer>()) {
            if (!r->enabled()) continue;
            const Bounds b = r->bounds();
            for (int k = 0; k < 8; ++k) {
                const Vec3 c{k & 1 ? b.max().x : b.min().x, k & 2 ? b.max().y : b.min().y,
                             k & 4 ? b.max().z : b.min().z};
                const Vec3 s = cam->WorldToScreenPoint(c);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
                any = true;
            }
        }
        for (Transform* c : t->children()) todo.push_back(c);
    }
    if (!any) return false;
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// The 3D figures first (under every canvas), then every graphic back to front.
std::vector<Element> Elements(Scene& scene) {
    std::vector<Element> out;
    // A figure stage's backdrop (the shop's, the reward's) hides the field behind it.
    bool staged = false;
    for (const char* stage : {"ShopStage", "Reward3DModel"})
        if (GameObject* go = scene.Find(stage); go && go->activeInHierarchy()) staged = true;
    for (TroopQueueItem* slot : scene.FindObjectsOfType<TroopQueueItem>())
        if (UiRect box; !staged && FigureBox(slot->gameObject(), box))
            out.push_back({PathOf(slot->gameObject()), slot->gameObject(), box});
    // While the match runs, the local lanes' drop pads: nothing of the match screen may
    // lie on one (the screens between matches sit over the field on purpose).
    const bool running = GameManager::_instance && GameManager::GameState() == GameState::RUNNING;
    for (const char* pad : {"LanePlatform_0", "LanePlatform_1", "LanePlatform_2"})
        if (GameObject* go = scene.Find(pad); go && running && !staged)
            if (UiRect box; FigureBox(go, box)) out.push_back({PathOf(go), go, box});
    if (GameObject* models = GameManager::_instance ? GameManager::_instance->Upgrade3DModel : nullptr)
        if (Transform* parent = models->transform()->Find("UpgradeModelParent"))
            for (Transform* m : parent->children())
                if (Transform* figure = m->Find("Model"); figure && figure->gameObject()->activeInHierarchy())
                    if (UiRect box; FigureBox(figure->gameObject(), box))
                        out.push_back({PathOf(figure->gameObject()), figure->gameObject(), box});
    for (const UiSystem::Drawn& d : scene.GetSystem<UiSystem>().DrawnNow()) {
        const auto* image = dynamic_cast<const Image*>(d.graphic);
        out.push_back({PathOf(d.graphic->gameObject()), d.graphic->gameObject(), d.box, d.alpha,
                       dynamic_cast<const Text*>(d.graphic) != nullptr, image && !image->sprite && !d.world});
    }
    return out;
}

// Things made of layered parts, as path patterns of their roots: the parts of one
// may lie on each other (an upgrade control's gold button, its too-expensive band,
// its locked cover and its price; a queue slot's figure, charge bar and level label;
// an upgrade figure with its level plate).
constexpr const char* kComposites[] = {"FrontEnd/HomeScreen/UpgradePanel/UpgradeButton_?", "*/TroopQueueItem_?",
                                      "Upgrade3DModel/UpgradeModelParent/*"};

// Pairs drawn on each other on purpose, as path patterns (either order).
constexpr const char* kMeant[][2] = {
    {"*/TitleShadow", "*/Title"},                             // the title's drop shadow
    {"*/LevelProgress/DotBase?", "*/LevelProgress/Dot?"},     // a level dot in its ring
    {"*/Matching/Playername?", "*/Matching/PlayernameVS"},    // VS joins the two name plates
    {"*/Matching/Playername?", "*/Matching/PlayernameVS/VS"},
    {"*/Matching/PlayernameVS/Searching*", "TroopQueueUI_Bot/*/Label/Text"},  // the search covers the field a moment
};

const GameObject* CompositeOf(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        for (const char* c : kComposites)
            if (fnmatch(c, PathOf(t->gameObject()).c_str(), FNM_PATHNAME) == 0) return t->gameObject();
    return nullptr;
}

bool Meant(const Element& a, const Element& b) {
    if (const GameObject* c = CompositeOf(a.object); c && c == CompositeOf(b.object)) return true;
    for (const auto& m : kMeant)
        if ((Match(m[0], a.path) && Match(m[1], b.path)) || (Match(m[0], b.path) && Match(m[1], a.path)))
            return true;
    return false;
}

// A full-frame backdrop (a shade, a cover) lies under what comes after it and over
// what came before: neither side of it is "on" it.
bool Backdrop(const Element& e) { return e.box.width >= kW * 0.95f && e.box.height >= FrameHeight() * 0.9f; }

std::string Show(const UiRect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f..%.0f x %.0f..%.0f]", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return buf;
}

// Every pair that lies on each other by more than a few pixels each way.
std::vector<std::string> Overlaps(const std::vector<Element>& els) {
    std::vector<std::string> out;
    constexpr float kSlack = 6;  // logical pixels: touching edges and anti-aliasing
    for (size_t i = 0; i < els.size(); ++i) {
        if (Backdrop(els[i])) continue;
        for (size_t j = i + 1; j < els.size(); ++j) {
            if (Backdrop(els[j])) continue;
            const Element &a = els[i], &b = els[j];
            bool across = false;  // a backdrop drawn between the two
            for (size_t k = i + 1; k < j && !across; ++k) across = Backdrop(els[k]);
            if (across || a.object == b.object || IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object))
                continue;
            // A backing plate drawn first under its siblings, holding them.
            const Transform* up = a.object->transform()->parent();
            if (up && IsAncestor(up->gameObject(), b.object) && Contains(a.box, b.box)) continue;
            const UiRect in = Intersect(a.box, b.box);
            if (in.width <= kSlack || in.height <= kSlack || Meant(a, b)) continue;
            out.push_back(a.path + " " + Show(a.box) + " and " + b.path + " " + Show(b.box));
        }
    }
    return out;
}

// The font size each text is drawn at, in CSS pixels of a phone 390 wide, where it is
// smaller than that phone can show legibly.
std::vector<std::string> TooSmall(Scene& scene) {
    std::vector<std::string> out;
    const float cssPerLogical = float(kPhoneWidth) / kW;
    for (const UiSystem::Drawn& d : scene.GetSystem<UiSystem>().DrawnNow()) {
        auto* t = dynamic_cast<Text*>(d.graphic);
        if (!t) continue;
        const UiRect ink = t->inkRect();
        if (ink.height <= 0) continue;
        const float css = float(t->usedFontSize()) * d.box.height / ink.height * cssPerLogical;
        if (css >= kSmallestCssPixels) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, " \"%s\" at %.1f CSS px", t->text.substr(0, 24).c_str(), css);
        out.push_back(PathOf(t->gameObject()) + buf);
    }
    return out;
}

// Every text that a panel drawn after it lies on, and that still shows through what
// is drawn over it there: a panel opened over another must hide what is under it
// (by its own alpha with the shades over it), or the lower one must be put away.
std::vector<std::string> ShowThrough(const std::vector<Element>& els) {
    std::vector<std::string> out;
    constexpr float kSlack = 6;
    constexpr float kSeen = 0.005f;  // the share of a text's contrast that still reads (about one step of 255)
    for (size_t i = 0; i < els.size(); ++i) {
        const Element& t = els[i];
        if (!t.text) continue;
        for (size_t j = i + 1; j < els.size(); ++j) {
            const Element& p = els[j];
            if (!p.solid || Backdrop(p) || Meant(t, p) || IsAncestor(p.object, t.object)) continue;
            const UiRect in = Intersect(t.box, p.box);
            if (in.width <= kSlack || in.height <= kSlack) continue;
            const Vec2 c{in.x + in.width / 2, in.y + in.height / 2};
            float seen = 1;
            for (size_t k = i + 1; k < els.size(); ++k)
                if (const Element& o = els[k]; o.solid && o.box.Contains(c)) seen *= 1 - std::clamp(o.alpha, 0.0f, 1.0f);
            if (seen > kSeen) {
                char pct[16];
                std::snprintf(pct, sizeof pct, "%.0f%%", seen * 100);
                out.push_back(t.path + " " + Show(t.box) + " shows through " + p.path + " " + Show(p.box) + " (" +
                              pct + " of it)");
                break;
            }
        }
    }
    return out;
}

// Each screen in both languages: the English texts run longer, the Chinese ones taller;
// and each as a phone's page shows it.
struct ScreenLayout : ::testing::TestWithParam<const char*> {
    testing_support::PublisherTestDir dir;
    std::unique_ptr<PlayRun> run;
    bool phone() const { return std::string(GetParam()).find("phone") != std::string::npos; }

    void Start(int level) {
        Options o;
        o.headless = true;
        o.seed = 5;
        o.seedGiven = true;
        o.dataDir = dir.path();
        o.frames = 1000000;
        o.level = level;
        o.lang = std::string(GetParam()).substr(0, 2);
        if (phone()) o.width = kPhoneWidth, o.height = kPhoneHeight;
        o.consent = true;  // the privacy button shows in the settings panel
        GameHooks hooks = MakeGameHooks();
        // The advertisement strip and cards, as the window shows them.
        hooks.builder = [inner = hooks.builder](Scene& s) {
            inner(s);
            if (auto* local = dynamic_cast<LocalPublisherSdk*>(&PublisherSdk::Instance()))
                s.CreateObject("AdOverlay")->AddComponent<AdOverlayView>()->sdk = local;
        };
        run = std::make_unique<PlayRun>(o, std::move(hooks));
        run->SetTouchPage(phone());
        ASSERT_FALSE(run->Configure().has_value());
    }
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) run->Frame(false);
    }
    Scene& scene() { return run->session()->scene(); }
    void Click(const char* name) {
        GameObject* go = scene().Find(name);
        ASSERT_NE(go, nullptr) << name;
        Button* b = go->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << name;
        b->Click();
    }

    // The check itself, named for the failure message.
    void Check(const std::string& name) {
        const std::string screen = std::string(GetParam()) + " " + name;
        const auto els = Elements(scene());
        if (std::getenv("TP_LAYOUT_DUMP")) {
            std::printf("== %s\n", screen.c_str());
            for (const Element& e : els) std::printf("  %s %s\n", Show(e.box).c_str(), e.path.c_str());
        }
        if (const char* shots = std::getenv("TP_LAYOUT_SHOTS"); shots && Display::Current()) {
            std::string file = screen;
            for (char& ch : file)
                if (ch == ' ') ch = '_';
            scene().GetSystem<RenderSystem>().DrawFrame(*Display::Current());
            Display::Current()->SaveScreenshot(std::string(shots) + "/" + file + ".png");
        }
        for (const std::string& o : Overlaps(els)) ADD_FAILURE() << screen << ": " << o;
        for (const std::string& o : ShowThrough(els)) ADD_FAILURE() << screen << ": " << o;
        // The queue rows, their figures and labels, inside the frame.
        for (const Element& e : els) {
            if (e.path.find("TroopQueueItem_") == std::string::npos) continue;
            EXPECT_TRUE(e.box.xMin() >= 0 && e.box.xMax() <= kW && e.box.yMin() >= 0 && e.box.yMax() <= FrameHeight())
                << screen << ": " << e.path << " " << Show(e.box) << " leaves the frame";
        }
        if (phone())
            for (const std::string& small : TooSmall(scene())) ADD_FAILURE() << screen << ": " << small;
    }
};

TEST_P(ScreenLayout, HomeAndItsPanels) {
    // One, two and three lanes, and the wide layout of the large lanes.
    // The second level shows two upgrades; at the third a set comes free (the shop's NEW badge).
    for (int level : {2, 3, 8, 14, 17}) {
        SCOPED_TRACE(level);
        Start(level);
        Seconds(2);
        const std::string at = "level " + std::to_string(level) + " ";
        Check(at + "home");
        if (level != 3) continue;
        // The warning that progress cannot be saved, in its place in the top bar.
        auto* warning = scene().FindObjectOfType<SaveWarning>(true);
        ASSERT_TRUE(warning && warning->note);
        GameObject* unsaved = warning->note->gameObject();
        unsaved->SetActive(true);
        Check(at + "home with the save warning");
        unsaved->SetActive(false);
        // A set just unlocked and not yet seen: the shop's NEW badge.
        RewardManager::Instance->currentRewardInfo.Find(AccessoriesType::Pirate)->Unlocked = true;
        Seconds(0.1f);
        Check(at + "home with a new outfit");
        Click("SettingsButton");
        Seconds(0.5f);
        Check(at + "home settings");
        // The desktop's own settings, over the home screen's panel.
        Click("MoreButton");
        Seconds(0.1f);
        ASSERT_TRUE(run->paused());
        Check(at + "home settings page");
        scene().FindObjectOfType<PauseCard>(true)->transform()->Find("PauseBlocker/PauseSettings/Back")
            ->gameObject()->GetComponent<Button>()->Click();
        Seconds(0.1f);
        ASSERT_FALSE(run->paused());
        Click("HowToButton");  // how to play, straight over the home screen
        Seconds(0.1f);
        ASSERT_TRUE(run->paused());
        Check(at + "home how to play");
        scene().FindObjectOfType<PauseCard>(true)->transform()->Find("PauseBlocker/HowToPlay/Close")
            ->gameObject()->GetComponent<Button>()->Click();
        Seconds(0.1f);
        ASSERT_FALSE(run->paused());
        // A press beside the panel closes it.
        GameObject* setting = GameplayUI::_instance->Setting;
        setting->transform()->Find("Shade")->gameObject()->GetComponent<Button>()->Click();
        EXPECT_FALSE(setting->activeSelf());
        Click("ShopButton");
        Seconds(1.5f);
        Check(at + "shop");
    }
}

TEST_P(ScreenLayout, InMatchOnEveryLaneLayout) {
    std::vector<int> levels = FirstLevelOfEachLayout(false), wide = FirstLevelOfEachLayout(true);
    levels.insert(levels.end(), wide.begin(), wide.end());
    for (int level : levels) {
        SCOPED_TRACE(level);
        Start(level);
        Seconds(2);
        if (level > 1) Click("PlayButton");  // the first level starts by itself
        Seconds(level >= 3 ? 14 : 8);
        // Under way: running, or held still by the hand until the first drop.
        ASSERT_TRUE(GameManager::GameState() == GameState::RUNNING || GameManager::GameState() == GameState::PAUSE);
        Check("level " + std::to_string(level) + " in match");
    }
}

TEST_P(ScreenLayout, FromMatchingToTheEnd) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        // A match on three lanes without a wide one (the wide layout moves the queues:
        // its way into the match is checked below).
        const std::vector<int> levels = FirstLevelOfEachLayout(false);
        const auto three = std::find_if(levels.begin(), levels.end(), [](int l) { return l > 10; });
        ASSERT_NE(three, levels.end());
        Start(*three);
        Seconds(2);
        Click("PlayButton");
        Seconds(2.8f);
        Check("matching");
        Seconds(3.6f);
        Check("countdown");
        Seconds(6);
        ASSERT_EQ(GameManager::GameState(), GameState::RUNNING);
        if (win) {
            run->SetPaused(true);
            Check("pause card");
            run->SetPaused(false);
            Port<PausePort>().AskPause(PausePage::Settings);
            Seconds(0.1f);
            Check("pause settings");
            PauseCard* card = run->session()->scene().FindObjectOfType<PauseCard>(true);
            card->howToPlay()->Click();
            Seconds(0.1f);
            Check("how to play");
            run->SetPaused(false);
        }
        (win ? GameManager::RemotePlayer() : GameManager::LocalPlayer())->ApplyDamage(100);
        // As the result comes up, neither side's health is shown any more.
        Seconds(0.6f);
        ASSERT_TRUE((win ? GameplayUI::_instance->WinnerScreen : GameplayUI::_instance->LoseScreen)->activeInHierarchy());
        for (const Element& e : Elements(scene()))
            EXPECT_EQ(e.path.find("SidePanels/"), std::string::npos) << e.path << " still shows at the result";
        Seconds(3.4f);
        Check(win ? "win" : "lose");
        if (!win) continue;
        // The reward bar, filling and then full with its use-now button.
        GameplayUI::_instance->ShowRewardProgressScreen();
        Seconds(1.5f);
        Check("reward");
        auto* rewards = scene().FindObjectOfType<RewardManager>();
        ASSERT_NE(rewards, nullptr);
        for (int i = 0; i < 5 && !rewards->UseNowButton->activeSelf(); ++i) rewards->UpdateProgress();
        Seconds(1.5f);
        Check("reward full");
    }
}

// The wide layout moves the queue rows: the matching card and the countdown stay clear
// of the bot's row there too.
TEST_P(ScreenLayout, IntoAMatchOnAWideLayout) {
    const std::vector<int> wide = FirstLevelOfEachLayout(true);
    const auto level = std::find_if(wide.begin(), wide.end(), [](int l) { return l > 10; });
    ASSERT_NE(level, wide.end());
    Start(*level);
    Seconds(2);
    Click("PlayButton");
    Seconds(2.8f);
    Check("wide matching");
    Seconds(3.6f);
    Check("wide countdown");
}

TEST_P(ScreenLayout, PopUpsAndAdvertisements) {
    Start(4);
    Seconds(2);
    Click("PlayButton");
    Seconds(12);
    // Under way: running, or held still by the hand until the first drop.
    ASSERT_TRUE(GameManager::GameState() == GameState::RUNNING || GameManager::GameState() == GameState::PAUSE);
    GameplayUI& g = *GameplayUI::_instance;
    for (GameObject* popup : {g.SmallMergePopup, g.MediumMergePopup, g.SmallToLargeMergePopup}) {
        popup->SetActive(true);
        Seconds(0.6f);
        Check("pop-up " + popup->name());
        popup->SetActive(false);
    }
    auto* sdk = dynamic_cast<LocalPublisherSdk*>(&PublisherSdk::Instance());
    ASSERT_NE(sdk, nullptr);
    sdk->ShowInterstitial({}, true);
    Seconds(0.2f);
    Check("interstitial");
    Seconds(10);
    sdk->ShowRewardedVideo([](bool) {});
    Seconds(0.2f);
    Check("rewarded video");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenLayout, ::testing::Values("zh", "en", "zh-phone", "en-phone"));

}  // namespace
}  // namespace tp
