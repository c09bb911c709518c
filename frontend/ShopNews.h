#pragma once
// What the shop has new, and what its locked tiles still ask for.
//
// The badge on the shop button shows while some set is unlocked that the player has
// not yet seen in the shop (nor worn); opening the shop sees them all. The sets seen
// are kept in the settings store ("Prefs_Shop_Seen"), so a badge once seen stays
// away. Each locked tile says how many wins it still needs: every win that fills the
// reward bar adds a fifth to the first locked set, so a set waits for the wins of the
// sets before it, then for its own.
#include <string>
#include <vector>

#include "core/AccessoriesType.h"
#include "platform/runtime/Component.h"

namespace tp {

class GameObject;
struct RewardInfo;

class ShopNews : public Component {
public:
    GameObject* badge = nullptr;  ///< authored: the shop button's badge
    GameObject* shop = nullptr;   ///< authored: the shop screen
    std::string winsText;         ///< authored: a tile's wins still needed, "{}" for the number
    std::string oneWinText;       ///< authored: the same for one win

    /// The wins each set still needs before it is unlocked (0 for a set unlocked), in
    /// the reward list's order.
    static std::vector<int> WinsNeeded(const RewardInfo& info);
    /// Whether some set of `info` other than Default is unlocked and not in `seen`.
    static bool HasUnseen(const RewardInfo& info, const std::vector<AccessoriesType>& seen);

    void Start() override;
    void Update() override;

private:
    /// Marks the unlocked sets seen (only the worn one with `wornOnly`).
    void SeeAll(const RewardInfo& info, bool wornOnly);
    void LabelTiles(const RewardInfo& info);
    std::vector<AccessoriesType> seen_;
    bool shopWasOpen_ = false;
};

}  // namespace tp
