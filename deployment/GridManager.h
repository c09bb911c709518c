#pragma once
// The local side's lane platforms: the set in use for the level's lane count, their
// drop points, the drag tracking that highlights the platform under a dragged model
// and tells the model which lane it is over, and the platforms' win animation.
//
// One per scene, reached through `Instance` (the first created keeps it; cleared when
// it is removed). Drag tracking runs in Update, after the frame's pointer events, so
// a release uses the lane found in the previous frame. Main thread only.
#include <vector>

#include "match/MatchPorts.h"
#include "deployment/PlatformClass.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace tp {

class Lane;
class ModelMaterialMapping;

class GridManager : public Component, public LaneGridPort {
public:
    /// Height (y) and depth (z) of every drop point; x comes from the platform.
    static constexpr float kDropY = -5.88f;
    static constexpr float kDropZ = -1.48f;

    static inline thread_local GridManager* Instance = nullptr;

    std::vector<PlatformClass> PlayerPlatforms1;  ///< authored sets for 1, 2 and 3 lanes, lane order
    std::vector<PlatformClass> PlayerPlatforms2;
    std::vector<PlatformClass> PlayerPlatforms3;
    std::vector<PlatformClass> currentPlatforms;
    std::vector<Vec3> platformPositions;
    /// The local side's lane list itself (not a copy), handed over by that side; platform
    /// i belongs to lane i.
    std::vector<Lane*>* currentLevelLans = nullptr;
    bool isMouseDragging = false;
    Ref<GameObject> getTarget;  ///< the model being dragged; set and cleared by its collider
    int closePoint = -1;
    Vec3 AdditionalOffsetWhilePick;  ///< authored; its z is the depth a dragged model is held at
    float MinimumDistance = 8;       ///< limit on the squared distance to a drop point
    Ref<ModelMaterialMapping> currentmmm;
    float GameWinEffectsDelay = 0;  ///< authored seconds

    /// Chooses the platform set for `lane` lanes and appends its drop points; once per match.
    void Setup(int lane) override;
    void SetGridLanes(std::vector<Lane*>* lanes) override { currentLevelLans = lanes; }
    /// Plays the win animation of `lane`'s platform after the authored delay; a lane
    /// without a platform (a bot lane) animates nothing.
    void ShowWinGamePlatformAnimation(bool isplayer, Lane* lane) override;
    /// Index of the nearest point strictly within the limit (squared, all three axes),
    /// the earlier on a tie; -1 for none.
    int GetClosestObject(const std::vector<Vec3>& Grids, Vec3 current) const;
    /// The local lanes in order (empty before the local side handed them over).
    const std::vector<Lane*>& lanes() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task WinAnimation(int index, bool isplayer);
    void ClearHighlights();
    void SetTouchedLane(Lane* lane);
};

}  // namespace tp
