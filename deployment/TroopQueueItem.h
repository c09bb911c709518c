#pragma once
// One queue slot of a side: the troop size it deploys, its model per size, its charge
// bar, and the recharge that both sides run. The bot's slot also decides by itself
// when, where and how its charged troop goes onto the field.
//
// A slot is a child of its side's queue display (TroopQueueUI); its standing as the
// first slot is its sibling index 0, fixed for the match. Authored fields are filled
// by the content builder before Awake. The recharge sequence and the bot's lane taps
// are owned by the slot and stop with its object. Main thread only.
#include <string>

#include "core/BySize.h"
#include "core/TroopType.h"
#include "platform/render/Material.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace tp {

class Animator;
class Lane;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Text;
class Troop;

class TroopQueueItem : public Component {
public:
    /// Bar width of a full charge; the bar's height is kept at this value too.
    static constexpr float kFullWidth = 1.5f;

    SpriteRenderer* fill = nullptr;        ///< authored charge bar (width 0 empty, 1.5 full)
    SpriteRenderer* foreground = nullptr;  ///< authored frame over the bar
    GameObject* S_Icon = nullptr;          ///< authored models per size; each may be missing
    GameObject* M_Icon = nullptr;
    GameObject* L_Icon = nullptr;
    /// The authored models, one per size.
    BySize<GameObject*> Icons() const { return {S_Icon, M_Icon, L_Icon}; }
    /// The field holding a size's model (Ultimate: Large's).
    GameObject*& Icon(TroopType size) { return *BySize<GameObject**>{&S_Icon, &M_Icon, &L_Icon}[size]; }

    /// The slot's own placement, captured when it is created.
    struct Placement {
        Vec3 position;
        Vec3 localEulerAngles;
        Transform* parent = nullptr;
    } m_trans;

    bool fillDone = false;  ///< charged; a pick needs it
    int MyScaleIndex = 0;   ///< size of the icon last shown: 0 small, 1 medium, 2 large
    Vec3 lookingFront{451.13f, 100.188f, 100.192f};
    Vec3 lookingSide{0, 90, 90};
    bool isLocalPlayer = false;  ///< written by the queue display when it is created
    TroopType myTroop = TroopType::Small;
    MaterialPtr OriginalColor;  ///< authored: the model's look when charged
    MaterialPtr defaultColor;   ///< authored: the model's look while recharging
    GameObject* MyPlacementObj = nullptr;
    float fasterSpeedMultiplier = 1;  ///< recharge speed factor; back to 1 after each charge
    Text* tmp = nullptr;              ///< authored level label
    std::string levelPrefix = "等级";  ///< authored: the label is this, then the level
    bool levelSHowed = false;
    SkinnedMeshRenderer* msh = nullptr;
    /// A local troop that asked the bot to answer in its lane, and that lane; never
    /// cleared (the bot keeps answering there after the troop has left the match).
    Ref<Troop> coolDownFasterRequested;
    Lane* coolDownFasterLane = nullptr;
    int myAILevel = 0;
    bool goingToPosition = false;

    /// Gives the slot its size and shows that size's model and label.
    void SetTroopType(TroopType troopType, bool fromSpin);
    /// Bot slots take and show their AI level; a local slot does nothing.
    void ShowLevel();
    /// Empties the bar and starts a recharge sequence; one already running goes on.
    void RechargeAnimation();
    /// Seconds of recharge for the slot's size.
    int GetRespawnTime() const;
    /// The winning streak's bonus to the critical ratio of the bot's charges.
    static float GetCritical();
    /// The bot lane this slot deploys into, or null when no bot lane can deploy.
    Lane* BOTLane() const;
    /// Blinks the bar twice.
    Task BlinkCircle();
    void LookFront();
    void LookSide();
    /// Moves the slot to a world position over one second; the recharge waits meanwhile.
    Task ReachToPosition(Vec3 targetPos);
    /// Hides the shown model for half a second.
    Task DisableEnableAtLastPos();
    /// Kept for animations that call it; does nothing.
    void EmptyFill() {}

    /// Whether this is the first slot of its display.
    bool IsFirstSlot() const;
    /// The first active size model of the slot, or null.
    GameObject* ShownIcon() const;
    /// The critical flag of the latest charge.
    bool isCriticalAI() const { return isCriticalAI_; }

    void Awake() override;
    void Start() override;

private:
    Task FirstRun();
    Task Recharge();
    /// One frame of filling the bar in `T` seconds (at once when T is 0).
    void FillStep(float T);
    Task ReactionWait(float fullWait);
    /// One frame's look at the reaction wait, at the frame's end: whether it goes on.
    bool ReactionGoesOn(float& elapsed, float shortWait, float fullWait) const;
    void SetBarWidth(float width);
    float BarWidth() const;
    void SetModelColorful(bool colored);
    /// Greys (false) or colours (true) the accessories of the shown model's preview.
    void ShowAccessoryColours(bool colored);
    static void FireTrigger(GameObject* icon, const char* trigger, bool onDescendant);
    void SetLabel(int level);

    bool isCriticalAI_ = false;
    float barWidth_ = 0;  // the charge when no bar is authored
};

}  // namespace tp
