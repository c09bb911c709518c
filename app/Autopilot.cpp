#include "app/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "battlefield/Lane.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "deployment/GridManager.h"
#include "deployment/ModelMaterialMapping.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopQueueUI.h"
#include "frontend/GameplayUI.h"
#include "platform/input/PointerInput.h"
#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "troops/Troop.h"

namespace tp {
namespace {

constexpr int kDragSteps = 14;        // the expert's drag: 0.23 s at 60 frames a second
constexpr double kPersonDrag = 0.4;   // seconds a person's drag takes
constexpr int kPressPatienceFrames = 300;  // a screen that never changes gets a second press
constexpr int kReadFrames = 60;       // a second to read a card before answering it
constexpr int kHomeWaitFrames = 300;  // frames an upgrade it wants may stay out of reach
constexpr float kOurHalf = 0.0f;   // an enemy troop below this y is on our side of the field
constexpr float kMergeReach = 4.0f;  // an own troop this close to its start line can be caught
// The novice's slips: a drop on a lane other than the one it meant, a drag let go
// on the way.
constexpr unsigned kNoviceWrongLaneIn = 8;  // one drop in eight
constexpr unsigned kNoviceLetGoIn = 12;     // one drag in twelve

bool Clickable(Scene& scene, GameObject* go, Vec2& at) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* button = go->GetComponent<Button>();
    auto* rt = go->GetComponent<RectTransform>();
    if (!button || !rt || !button->IsInteractable()) return false;
    UiRect r = rt->screenRect();
    at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Only what a finger would really reach: the top graphic there must be the button's.
    UiSystem* ui = scene.FindSystem<UiSystem>();
    Graphic* top = ui ? ui->Raycast(at.x, at.y) : nullptr;
    for (GameObject* g = top ? top->gameObject() : nullptr; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (g == go) return true;
    return false;
}

int SizeValue(const Troop* t) { return int(t->TroopType()) + 1; }

}  // namespace

const std::vector<ScreenButton>& Autopilot::ButtonRoles(bool videos) {
    using B = ScreenButton;
    static const std::vector<ScreenButton> roles = {B::Ok, B::Play, B::Continue, B::NoThanks};
    static const std::vector<ScreenButton> withVideos = {B::Ok, B::Play, B::TripleCoins, B::Continue, B::NoThanks};
    return videos ? withVideos : roles;
}

void Autopilot::Start() { rng_.seed(seed); }

void Autopilot::Inject(int kind, Vec3 at) {
    scene()->GetSystem<PointerInput>().Inject({PointerEvent::Kind(kind), at.x, at.y});
}

int Autopilot::ChooseLane(int troopSize) {
    GridManager* grid = GridManager::Instance;
    if (!grid) return -1;
    const auto& lanes = grid->lanes();
    const size_t n = std::min(lanes.size(), grid->platformPositions.size());
    if (n == 0) return -1;

    // 1. The most advanced enemy in our half.
    int threat = -1;
    float lowest = kOurHalf;
    for (size_t i = 0; i < n; ++i) {
        Lane* opp = lanes[i] ? lanes[i]->myOppositeLane : nullptr;
        if (!opp) continue;
        for (Troop* t : opp->allAddedTroops)
            if (t && t->gameObject()->activeInHierarchy() && t->transform()->position().y < lowest) {
                lowest = t->transform()->position().y;
                threat = int(i);
            }
    }
    if (threat >= 0) return threat;

    // 2. Catch an own troop of the same size that is still near its start.
    for (size_t i = 0; i < n; ++i) {
        if (!lanes[i]) continue;
        const float start = lanes[i]->GetStartPos().y;
        for (Troop* t : lanes[i]->allAddedTroops)
            if (t && t->gameObject()->activeInHierarchy() && int(t->TroopType()) == troopSize &&
                t->transform()->position().y - start < kMergeReach)
                return int(i);
    }

    // 3. Where we are weakest against the enemy; ties drawn at random.
    std::vector<int> best;
    int bestScore = std::numeric_limits<int>::max();
    for (size_t i = 0; i < n; ++i) {
        if (!lanes[i]) continue;
        int score = 0;
        for (Troop* t : lanes[i]->allAddedTroops)
            if (t && t->gameObject()->activeInHierarchy()) score += SizeValue(t);
        if (Lane* opp = lanes[i]->myOppositeLane)
            for (Troop* t : opp->allAddedTroops)
                if (t && t->gameObject()->activeInHierarchy()) score -= SizeValue(t);
        if (score < bestScore) best.clear(), bestScore = score;
        if (score == bestScore) best.push_back(int(i));
    }
    if (best.empty()) return -1;
    return best[size_t(rng_() % best.size())];
}

bool Autopilot::ClickButton() {
    const ScreenButtons& table = ScreenButtons::Of(*scene());
    for (ScreenButton role : ButtonRoles(model.videos))
        for (Button* b : table.Get(role)) {
            Vec2 at;
            if (!Clickable(*scene(), b->gameObject(), at)) continue;
            Inject(int(PointerEvent::Kind::Down), {at.x, at.y, 0});
            Inject(int(PointerEvent::Kind::Up), {at.x, at.y, 0});
            pressed_ = b;
            pressedFrames_ = 0;
            ++presses_;
            return true;
        }
    return false;
}

bool Autopilot::AwaitingScreenChange() {
    Button* b = pressed_.get();
    Vec2 at;
    if (b && Clickable(*scene(), b->gameObject(), at) && ++pressedFrames_ < kPressPatienceFrames) return true;
    pressed_ = {};
    return false;
}

bool Autopilot::ClickPoint(Scene& scene, GameObject* go, Vec2& at) { return Clickable(scene, go, at); }

bool Autopilot::Reachable(Scene& scene, Button* button, Vec2& at) {
    return button && Clickable(scene, button->gameObject(), at);
}

bool Autopilot::ButtonPoint(Scene& scene, ScreenButton role, Vec2& at) {
    for (Button* b : ScreenButtons::Of(scene).Get(role))
        if (Clickable(scene, b->gameObject(), at)) return true;
    return false;
}

namespace {
TroopQueueItem* FirstCharged(TroopQueueUI* row) {
    if (!row) return nullptr;
    for (TroopQueueItem* item : row->troopQueueItems)
        if (item && item->fillDone && item->ShownIcon() && item->ShownIcon()->activeInHierarchy()) return item;
    return nullptr;
}
}  // namespace

TroopQueueItem* Autopilot::ChargedSlot(Scene& scene) {
    for (TroopQueueUI* row : scene.FindObjectsOfType<TroopQueueUI>())
        if (row->isLocal) return FirstCharged(row);
    return nullptr;
}

bool Autopilot::PlanDrag(TroopQueueItem* slot, int lane, Vec3& from, Vec3& to) {
    GridManager* grid = GridManager::Instance;
    Camera* cam = Camera::main();
    if (!slot || !grid || !cam || lane < 0 || size_t(lane) >= grid->platformPositions.size()) return false;
    GameObject* model = slot->ShownIcon();
    if (!model) return false;
    // Press on the figure's body, a little above its feet.
    from = cam->WorldToScreenPoint(model->transform()->TransformPoint({0, 0, -0.7f}));
    if (from.z <= 0) return false;
    from.z = 0;
    to = ModelMaterialMapping::FingerFor(from, model->transform()->position(), grid->platformPositions[size_t(lane)]);
    return true;
}

Autopilot::Buy Autopilot::BuyUpgrade() {
    GameplayUI* ui = GameplayUI::_instance;
    if (!ui || ui->ReadyToStartClicked || !ui->HomeScreen || !ui->HomeScreen->activeInHierarchy()) return Buy::Nothing;
    const BySize<Text*> prices = ui->AmountTexts();
    int best = -1, bestPrice = 0;
    bool bestIsVideo = true, waiting = false;
    Vec2 at;
    for (int i = 0; i < kTunedSizes && i < int(ui->UpgradeObject.size()); ++i) {
        GameObject* control = ui->UpgradeObject[size_t(i)];
        if (!control || !control->activeInHierarchy()) continue;
        // The marker says the price is above the balance: then pressing asks for a video.
        const bool video = i < int(ui->LockedObject.size()) && ui->LockedObject[size_t(i)] &&
                           ui->LockedObject[size_t(i)]->activeSelf();
        if (video && !model.videos) continue;
        Vec2 here;
        if (!Clickable(*scene(), control, here)) {
            waiting = true;  // wanted, but still under the loading cover
            continue;
        }
        int price = 0;
        if (Text* t = prices[TroopType(i)]) std::from_chars(t->text.data(), t->text.data() + t->text.size(), price);
        // Coins first, cheapest first; videos only once nothing is affordable.
        if (best < 0 || (bestIsVideo && !video) || (bestIsVideo == video && price < bestPrice)) {
            best = i, bestPrice = price, bestIsVideo = video, at = here;
        }
    }
    if (best < 0) {
        // The loading cover lifts from the bottom, so Play shows before the upgrades:
        // wait for them a little, but never for ever.
        return waiting && ++homeWaitFrames_ < kHomeWaitFrames ? Buy::Waiting : Buy::Nothing;
    }
    Inject(int(PointerEvent::Kind::Down), {at.x, at.y, 0});
    Inject(int(PointerEvent::Kind::Up), {at.x, at.y, 0});
    ++upgrades_;
    return Buy::Pressed;
}

bool Autopilot::StartDrag() {
    if (!GameManager::_instance || GameManager::GameState() != GameState::RUNNING || Time::timeScale() == 0)
        return false;
    if (!localRow_.alive())  // found once per scene: a scan visits every component
        for (TroopQueueUI* row : scene()->FindObjectsOfType<TroopQueueUI>())
            if (row->isLocal) localRow_ = row;
    TroopQueueItem* slot = SlotToPlay();
    if (!slot) return false;
    GridManager* grid = GridManager::Instance;
    const size_t lanes = grid ? std::min(grid->lanes().size(), grid->platformPositions.size()) : 0;
    if (model.policy == Policy::Random) {
        lane_ = lanes ? int(rng_() % lanes) : -1;
    } else {
        lane_ = ChooseLane(int(slot->myTroop));
        if (model.policy == Policy::Novice && lane_ >= 0 && lanes > 1 && rng_() % kNoviceWrongLaneIn == 0) {
            lane_ = int((size_t(lane_) + 1 + rng_() % (lanes - 1)) % lanes);  // any other lane
            ++wrongLanes_;
        }
    }
    if (lane_ < 0) return false;
    if (!PlanDrag(slot, lane_, from_, to_)) return false;
    Inject(int(PointerEvent::Kind::Down), from_);
    model_ = slot->ShownIcon();
    step_ = 0;
    steps_ = model.policy == Policy::Expert ? kDragSteps : std::max(1, int(kPersonDrag * 60 + 0.5));
    letGoAtStep_ = -1;
    if (model.policy == Policy::Novice && rng_() % kNoviceLetGoIn == 0)
        letGoAtStep_ = steps_ / 4 + int(rng_() % unsigned(std::max(1, steps_ / 3)));
    phase_ = Phase::Dragging;
    return true;
}

TroopQueueItem* Autopilot::SlotToPlay() {
    TroopQueueUI* row = localRow_.get();
    if (!row) return nullptr;
    if (model.policy == Policy::Expert) return FirstCharged(row);
    const double now = Time::realtimeAsDouble();
    std::vector<TroopQueueItem*> ready;
    for (size_t i = 0; i < row->troopQueueItems.size() && i < chargedSince_.size(); ++i) {
        TroopQueueItem* item = row->troopQueueItems[i];
        const double reaction = model.policy == Policy::Novice ? slotReaction_[i] : model.reaction;
        if (item && chargedSince_[i] >= 0 && now - chargedSince_[i] >= reaction - 1e-9) ready.push_back(item);
    }
    if (ready.empty()) return nullptr;
    if (model.policy == Policy::Casual || model.policy == Policy::Novice) return ready.front();
    return ready[size_t(rng_() % ready.size())];
}

double Autopilot::NoviceReaction() {
    // Log-uniform from 0.5 to 4 s: the median is 1.4 s, a long wait now and then.
    const double u = double(rng_() >> 11) * 0x1.0p-53;
    return 0.5 * std::pow(8.0, u);
}

void Autopilot::Update() {
    // When each slot charged: a person's reaction runs from the moment they see it.
    if (TroopQueueUI* row = localRow_.get()) {
        chargedSince_.resize(row->troopQueueItems.size(), -1);
        slotReaction_.resize(row->troopQueueItems.size(), model.reaction);
        for (size_t i = 0; i < row->troopQueueItems.size(); ++i) {
            TroopQueueItem* item = row->troopQueueItems[i];
            const bool charged = item && item->fillDone && item->ShownIcon() && item->ShownIcon()->activeInHierarchy();
            if (!charged) {
                chargedSince_[i] = -1;
            } else if (chargedSince_[i] < 0) {
                chargedSince_[i] = Time::realtimeAsDouble();
                if (model.policy == Policy::Novice) slotReaction_[i] = NoviceReaction();
            }
        }
    }
    // A person waits for an advertisement to end before touching the game again.
    auto* sdk = dynamic_cast<LocalPublisherSdk*>(&PublisherSdk::Instance());
    if (sdk && sdk->CurrentOverlay()) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The rate-us card (only a window keeps it open): someone who came to play reads it
    // for a second, then says "Later".
    if (const auto dialog = sdk ? sdk->CurrentDialog() : std::nullopt;
        dialog && dialog->kind == LocalPublisherSdk::DialogKind::AppRater) {
        if (++raterFrames_ < kReadFrames) return;
        raterFrames_ = 0;
        Vec2 at;
        if (ButtonPoint(*scene(), ScreenButton::DialogClose, at)) {
            Inject(int(PointerEvent::Kind::Down), {at.x, at.y, 0});
            Inject(int(PointerEvent::Kind::Up), {at.x, at.y, 0});
        }
        waitFrames_ = 20 + int(rng_() % 20);
        return;
    }
    if (phase_ == Phase::Dragging) {
        if (!model_.alive()) {
            phase_ = Phase::Idle;
            return;
        }
        ++step_;
        Vec3 at = from_ + (to_ - from_) * (float(std::min(step_, steps_)) / float(steps_));
        if (step_ == letGoAtStep_) {  // the novice's finger slips off on the way
            Inject(int(PointerEvent::Kind::Up), at);
            ++letGos_;
            phase_ = Phase::Idle;
            return;
        }
        if (step_ <= steps_) {
            Inject(int(PointerEvent::Kind::Move), at);
        } else {
            Inject(int(PointerEvent::Kind::Up), at);
            ++drops_;
            phase_ = Phase::Idle;
            // The expert takes a breath before the next move; the others' reaction time
            // already holds them back.
            if (model.policy == Policy::Expert) waitFrames_ = 10 + int(rng_() % 30);
        }
        return;
    }
    if (!AwaitingScreenChange()) {
        switch (BuyUpgrade()) {
            case Buy::Pressed: waitFrames_ = 20 + int(rng_() % 20); return;
            case Buy::Waiting: return;
            case Buy::Nothing: break;
        }
        if (ClickButton()) {
            waitFrames_ = 20 + int(rng_() % 20);
            return;
        }
    }
    if (StartDrag()) return;
    waitFrames_ = int(rng_() % 6);
}

}  // namespace tp
