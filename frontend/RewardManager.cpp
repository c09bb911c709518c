#include "frontend/RewardManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "match/GameManager.h"
#include "core/GameConst.h"
#include "core/GameSettings.h"
#include "match/LevelManager_Game.h"
#include "match/MatchPorts.h"
#include "deployment/TroopShow.h"
#include "frontend/GameplayUI.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void TileLook::ApplyTo(Image* image) const {
    if (!image) return;
    image->sprite = sprite;
    image->color = color;
}

void RewardObject::OnSelected() {
    if (RewardManager::Instance) RewardManager::Instance->OnSelectedCHanged(ID);
}

void RewardManager::Awake() {
    // The name must match the string UpdateProgress hands to Invoke. It is registered ahead of the
    // duplicate check, so a second manager has it too.
    RegisterMethod("InvokeCamAnimation", [this] { InvokeCamAnimation(); });
    if (Instance) return;
    Instance = this;
    FillPort<RewardProgressPort>(this);
    FillPort<AccessoryPort>(this);
}

void RewardManager::OnDestroy() {
    if (Instance != this) return;
    // Written only once the saved state has been read, so a scene torn down before its
    // first frame never overwrites what the player has earned with an empty list.
    if (started()) {
        // A bar may be full while its tween still runs; closing the fill first saves the set as
        // unlocked.
        FinishFill();
        GameSettings::SetRewardInfo(currentRewardInfo.ToJson());
    }
    Instance = nullptr;
    EmptyPort<RewardProgressPort>(this);
    EmptyPort<AccessoryPort>(this);
}

// The level data's list wins whenever it is there; the fallback serves scenes without a level
// manager or without level data.
const RewardData& RewardManager::AuthoredRewards() const {
    const LevelManager_Game* lm = LevelManager_Game::Instance;
    if (lm && lm->levelDataObj) return lm->levelDataObj->allRewardDatas;
    return fallbackRewards;
}

void RewardManager::ReadSaved() {
    const char* key = GameConst::PREFS_REWARD_INFO;
    // Nothing the player earned is overwritten unseen: a text that is not played as
    // it stands is kept aside first.
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetString(key, "\x01") == "\x01") {
        // Not a text at all (a number): kept as the number's text.
        const int n = PlayerPrefs::GetInt(key, INT_MIN);
        char text[32];
        if (n != INT_MIN || PlayerPrefs::GetInt(key, 0) == INT_MIN) std::snprintf(text, sizeof text, "%d", n);
        else std::snprintf(text, sizeof text, "%.9g", double(PlayerPrefs::GetFloat(key)));
        PlayerPrefs::SetString(kCorruptKey, text);
        PlayerPrefs::DeleteKey(key);
        Log::Error(std::string("Reward state in \"Prefs_Reward_Info\" is a number, not a text; kept under \"") +
                   kCorruptKey + "\", rewards start afresh");
        return;
    }
    const std::string text = GameSettings::RewardInfo();
    std::string why;
    switch (currentRewardInfo.FromJson(text, &why)) {
        case RewardInfo::Read::Empty: return;
        case RewardInfo::Read::Invalid:
            PlayerPrefs::SetString(kCorruptKey, text);
            Log::Error("Reward state in \"Prefs_Reward_Info\" is unreadable (" + why + "); kept under \"" +
                       kCorruptKey + "\", rewards start afresh");
            return;
        case RewardInfo::Read::Done: break;
    }
    // A text that reads but cannot be played as it stands (a bar at -1e30 never fills,
    // an entry of no set takes the fill for ever) is mended, and the mended state saved.
    const std::string changed = currentRewardInfo.Repair();
    if (changed.empty()) return;
    PlayerPrefs::SetString(kCorruptKey, text);
    GameSettings::SetRewardInfo(currentRewardInfo.ToJson());
    Log::Error("Reward state in \"Prefs_Reward_Info\" mended (" + changed + "); the text as read is kept under \"" +
               kCorruptKey + "\"");
}

RewardObject* RewardManager::TileOf(AccessoriesType id) const {
    for (RewardObject* t : allRewardObject)
        if (t && t->ID == id) return t;
    return nullptr;
}

void RewardManager::Start() {
    ReadSaved();
    GameManager* gm = GameManager::_instance;
    bool selectedFound = false;
    AccessoriesType selectedID = AccessoriesType::None;
    for (const RewardData::Reward& authored : AuthoredRewards().allRewards) {
        RewardObject* tile = nullptr;
        if (RewardObjectTemplate.valid()) {
            GameObject* go = scene()->Instantiate(RewardObjectTemplate, RewardContent);
            go->transform()->setLocalScale(Vec3{1, 1, 1});
            tile = go->GetComponent<RewardObject>();
        }
        if (RewardInfo::Reward* saved = currentRewardInfo.Find(authored.ID)) {
            if (saved->ID == AccessoriesType::Default) {
                saved->Progress = 1;
                saved->Unlocked = true;
            }
            // A bar that was full when the game last stopped is the player's set.
            if (saved->Progress >= 1) saved->Unlocked = true;
            if (tile && tile->Item) {
                tile->Item->gameObject()->SetActive(saved->Unlocked);
                if (saved->Unlocked && rewardPicture) tile->Item->sprite = rewardPicture(authored.RewardImage);
            }
            if (tile && saved->Selected)
                SelectedImage.ApplyTo(tile->BG);
            else if (tile && saved->Unlocked)
                UnlockedImage.ApplyTo(tile->BG);
            if (saved->Selected && !selectedFound) {
                worn_ = selectedID = saved->ID;
                if (tile) tile->Selected = true;
                if (gm) gm->AccessoriesSelectedID = saved->ID;
                selectedFound = true;
            }
        } else {
            RewardInfo::Reward fresh;
            fresh.ID = authored.ID;
            if (authored.ID == AccessoriesType::Default) {
                fresh.Progress = 1;
                fresh.Unlocked = true;
            }
            currentRewardInfo.allRewards.push_back(fresh);
        }
        if (tile) {
            tile->ID = authored.ID;
            allRewardObject.push_back(tile);
        }
        if (forcedAccessoriesID != AccessoriesType::None) {
            if (gm) gm->AccessoriesSelectedID = forcedAccessoriesID;
            worn_ = forcedAccessoriesID;
        }
    }
    // At most one entry is worn: a saved mark on a set that has no tile, or on a
    // second set, gives way to the first tile's mark or to Default.
    bool marked = false;
    for (RewardInfo::Reward& r : currentRewardInfo.allRewards) {
        r.Selected = selectedFound && !marked && r.ID == selectedID;
        marked = marked || r.Selected;
    }
    if (!marked) {
        if (RewardInfo::Reward* d = currentRewardInfo.Find(AccessoriesType::Default)) d->Selected = true;
        if (forcedAccessoriesID == AccessoriesType::None) {
            if (gm) gm->AccessoriesSelectedID = AccessoriesType::Default;
            worn_ = AccessoriesType::Default;
        }
    }
    // Every tile shows the state as it now stands, also the entries made in this pass
    // (a fresh install's Default is owned and worn from the first look at the shop).
    for (const RewardData::Reward& authored : AuthoredRewards().allRewards) {
        RewardObject* tile = TileOf(authored.ID);
        const RewardInfo::Reward* entry = currentRewardInfo.Find(authored.ID);
        if (!tile || !entry) continue;
        tile->Selected = entry->Selected;
        if (tile->Item) {
            tile->Item->gameObject()->SetActive(entry->Unlocked);
            if (entry->Unlocked && rewardPicture) tile->Item->sprite = rewardPicture(authored.RewardImage);
        }
        if (entry->Selected)
            SelectedImage.ApplyTo(tile->BG);
        else if (entry->Unlocked)
            UnlockedImage.ApplyTo(tile->BG);
    }
    if (runAccessoriesID) {
        if (gm) gm->AccessoriesSelectedID = *runAccessoriesID;
        worn_ = *runAccessoriesID;
    }
    EnableAccessoriesOfAllShopChars(worn_);
    Keep();  // what this start mended or added is saved as well
}

RewardInfo RewardManager::Current() {
    if (Instance && Instance->started()) return Instance->currentRewardInfo;
    RewardInfo saved;
    saved.FromJson(GameSettings::RewardInfo());
    saved.Repair();  // as the manager will play it
    return saved;
}

int RewardManager::UnlockedCount() const {
    return int(std::count_if(currentRewardInfo.allRewards.begin(), currentRewardInfo.allRewards.end(),
                             [](const RewardInfo::Reward& r) { return r.Unlocked; }));
}

bool RewardManager::HasLockedReward() {
    // A bar can still move only while some set is below full; a set left full but
    // not unlocked is unlocked at the next start.
    const auto& all = currentRewardInfo.allRewards;
    return std::any_of(all.begin(), all.end(), [](const RewardInfo::Reward& r) { return !r.Unlocked; }) &&
           std::any_of(all.begin(), all.end(), [](const RewardInfo::Reward& r) { return r.Progress < 1; });
}

void RewardManager::Keep() {
    if (started()) GameSettings::SetRewardInfo(currentRewardInfo.ToJson());
}

bool RewardManager::TakeStep() {
    FinishFill();
    auto& all = currentRewardInfo.allRewards;
    const auto it = std::find_if(all.begin(), all.end(), [](const RewardInfo::Reward& r) { return r.Progress < 1; });
    if (it == all.end()) return false;
    step_ = int(it - all.begin());
    stepFrom_ = it->Progress;
    it->Progress = stepFrom_ + 0.2f;
    // A bar saved full is the player's set from the next start on, whatever happens
    // to this one before its fill is shown.
    Keep();
    return true;
}

void RewardManager::UpdateProgress() {
    Show(UseNowButton, false);
    FinishFill();
    auto& all = currentRewardInfo.allRewards;
    GameplayUI* ui = GameplayUI::_instance;
    if ((step_ < 0 || size_t(step_) >= all.size()) && !TakeStep()) {
        // Nothing left to fill: no empty screen, straight on to the next match.
        if (ui) Show(ui->RewardUIScreen, false);
        scene()->RequestReload();
        return;
    }
    const auto it = all.begin() + step_;
    step_ = -1;
    for (TroopShow* c : RewardCharacter)
        if (c) c->EnableAccessories(it->ID);
    if (ui) Show(ui->RewardUIScreen, true);
    Show(Reward3DObjectScreen, true);
    const float old = stepFrom_;
    const bool full = it->Progress >= 1;
    if (ui && ui->RewardUIScreenAnimator) ui->RewardUIScreenAnimator->Play(full ? "rewardscreenfull" : "rewardscreenon");
    if (full) {
        Show(UseNowButton, true);
        Invoke("InvokeCamAnimation", SliderfillTime);
    }
    filling_ = int(it - all.begin());
    sliderFill(old * 100);
    fill_ = Tweens::Float(old * 100, it->Progress * 100, SliderfillTime, [this](float v) { sliderFill(v); })
                .SetEase(FillEaseAniumation)
                .SetTarget(this)
                .OnComplete([this] {
                    if (ProgressBar && ProgressBar->fillAmount() == 1) FinishFill();
                    filling_ = -1;
                });
}

void RewardManager::FinishFill() {
    if (filling_ < 0) return;
    const size_t i = size_t(filling_);
    filling_ = -1;
    if (i >= currentRewardInfo.allRewards.size()) return;
    RewardInfo::Reward& r = currentRewardInfo.allRewards[i];
    if (r.Progress < 1) return;
    r.Unlocked = true;
    lastUnlockedID = r.ID;
    Keep();
}

// Takes a percentage. The bar gets the fraction and the text drops decimals, so 59.9 shows as
// "59%".
void RewardManager::sliderFill(float value) {
    if (ProgressBar) ProgressBar->setFillAmount(value / 100);
    if (ProgressText) ProgressText->text = std::to_string(int(value)) + "%";
}

void RewardManager::InvokeCamAnimation() {
    GameplayUI* ui = GameplayUI::_instance;
    if (ui && ui->CameraShopAnimator) ui->CameraShopAnimator->Play("RewardFull", -1, 0);
}

void RewardManager::OnSelectedCHanged(AccessoriesType _ID) {
    RewardInfo::Reward* entry = currentRewardInfo.Find(_ID);
    if (!entry || !entry->Unlocked) return;
    for (RewardInfo::Reward& r : currentRewardInfo.allRewards) r.Selected = false;
    for (RewardObject* t : allRewardObject)
        if (t && t->Selected) {
            UnlockedImage.ApplyTo(t->BG);
            t->Selected = false;
        }
    entry->Selected = true;
    if (RewardObject* tile = TileOf(_ID)) {
        tile->Selected = true;
        SelectedImage.ApplyTo(tile->BG);
    }
    worn_ = _ID;
    if (GameManager* gm = GameManager::_instance) gm->AccessoriesSelectedID = _ID;
    EnableAccessoriesOfAllShopChars(_ID);
    Keep();
    // The player's queue row wears the choice too, from this match on, as the troops do.
    Port<QueuePort>().ShowQueueAccessories();
}

void RewardManager::EnableAccessoriesOfAllShopChars(AccessoriesType _ID) {
    for (TroopShow* c : ShopCharacter)
        if (c) c->EnableAccessories(_ID);
}

void RewardManager::OnRewardUseNowClicked() {
    // Pressed while the bar still fills: the set is full, so it is the player's.
    FinishFill();
    // Reads lastUnlockedID, which FinishFill may have set just above, so the two calls cannot be
    // swapped.
    OnSelectedCHanged(lastUnlockedID);
    scene()->RequestReload();
    // No interstitial is asked for at level 1 or below.
    if (LevelManager_Game::GetCurrentLevel() > 1) PublisherSdk::Instance().ShowInterstitial();
}

void RewardManager::ShowAIAccessories() {
    GameManager* gm = GameManager::_instance;
    if (!gm) return;
    for (const Ref<TroopShow>& c : AIQueueCharacter)
        if (c) c->EnableAccessories(gm->AIRandomAccessories);
}

}  // namespace tp
