#pragma once
// Accessory rewards: the reward bar that unlocks one set after another, the shop tiles
// that put an unlocked set on, and the characters that show the sets.
//
// The state (`currentRewardInfo`) is read from "Prefs_Reward_Info" at the first run and
// written back only when the manager is removed: at every reload and when the game
// closes normally. A saved text that cannot be read is kept aside under
// "Prefs_Reward_Info.corrupt", reported with one error line, and the authored list is
// played from scratch. A text that reads but cannot be played as it stands (see
// RewardInfo::Repair) is mended at the start, with one line, and kept aside the same way.
//
// One per scene, reached through `Instance`. Authored fields are filled by the content
// builder before Awake; it also fills the front end's reward port and the match's
// accessory port. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchPorts.h"
#include "core/RewardData.h"
#include "frontend/RewardInfo.h"
#include "frontend/RewardObject.h"
#include "frontend/ScreenFlowPorts.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tp {

class Image;
class Picture;
class Text;
class TroopShow;

class RewardManager : public Component, public RewardProgressPort, public AccessoryPort {
public:
    static inline thread_local RewardManager* Instance = nullptr;
    /// Where a text that could not be read is kept.
    static constexpr const char* kCorruptKey = "Prefs_Reward_Info.corrupt";

    // ---- authored ------------------------------------------------------------------
    Template RewardObjectTemplate;        ///< one shop tile (a RewardObject at its root)
    Transform* RewardContent = nullptr;   ///< parent of the tiles
    TileLook UnlockedImage, SelectedImage;
    GameObject* Reward3DObjectScreen = nullptr;  ///< the reward screen's 3D stage
    Image* ProgressBar = nullptr;         ///< filled image
    Text* ProgressText = nullptr;
    AccessoriesType forcedAccessoriesID = AccessoriesType::None;
    /// The worn set for this run only (a tester's choice from the command line): wins
    /// over the saved and the authored choice, `None` (bare heads) included, and is
    /// never saved.
    std::optional<AccessoriesType> runAccessoriesID;
    std::vector<TroopShow*> RewardCharacter;       ///< wear the set in progress
    std::vector<TroopShow*> ShopCharacter;         ///< wear the selected set
    std::vector<Ref<TroopShow>> AIQueueCharacter;  ///< the bot's queue figures; may be gone
    GameObject* UseNowButton = nullptr;
    float SliderfillTime = 0.5f;
    Ease FillEaseAniumation = Ease::OutQuad;
    /// The picture of a tile from its authored name (RewardImage); may be null.
    std::function<std::shared_ptr<Picture>(const std::string&)> rewardPicture;
    /// The reward list when the scene has no level manager (front-end tests).
    RewardData fallbackRewards;

    // ---- run time ------------------------------------------------------------------
    RewardInfo currentRewardInfo;
    std::vector<RewardObject*> allRewardObject;
    AccessoriesType lastUnlockedID = AccessoriesType::None;

    /// Advances the bar of the first set not yet full by a fifth and shows it.
    void UpdateProgress();
    /// Draws the bar at `value` percent.
    void sliderFill(float value);
    /// The camera's move onto the completed set.
    void InvokeCamAnimation();
    /// Puts on the set `_ID` if it is unlocked.
    void OnSelectedCHanged(AccessoriesType _ID);
    void EnableAccessoriesOfAllShopChars(AccessoriesType _ID);
    /// Wears the set just unlocked and starts the next match.
    void OnRewardUseNowClicked();
    /// Dresses the bot's queue figures in the bot's set of this match.
    void ShowAIAccessories() override;

    /// The set worn after the first run.
    AccessoriesType WornSet() const { return worn_; }
    /// The number of unlocked sets.
    int UnlockedCount() const;
    /// The reward state now: the running manager's once it has started, else the saved one.
    static RewardInfo Current();

    // The front end's questions.
    bool HasLockedReward() override;
    bool TakeRewardStep() override { return TakeStep(); }
    void UpdateRewardProgress() override { UpdateProgress(); }
    /// The next bar below full moves a step, saved at once; false when all are full.
    bool TakeStep();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const RewardData& AuthoredRewards() const;
    void ReadSaved();
    /// The bar that is filling now completes at once (the player has earned the set).
    void FinishFill();
    RewardObject* TileOf(AccessoriesType id) const;

    AccessoriesType worn_ = AccessoriesType::Default;
    /// The state as it stands goes into the save (at every change of it).
    void Keep();

    int filling_ = -1;  ///< index of the entry whose fill tween runs, or -1
    int step_ = -1;     ///< the entry whose step was taken and not yet shown, or -1
    float stepFrom_ = 0;
    Tween fill_;
};

}  // namespace tp
