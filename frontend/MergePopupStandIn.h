#pragma once
// A stand-in for the front end's first-merge pop-ups: the player's first Small and
// first Medium merge show a pop-up and stop game time; closing it (a press anywhere)
// lets time run again. The front end's screen controller takes this over.
//
// One per scene, reached through `Instance`. The pop-up objects are authored and
// start hidden.
#include "platform/runtime/Component.h"

namespace tp {

class MergePopupStandIn : public Component {
public:
    static inline thread_local MergePopupStandIn* Instance = nullptr;

    GameObject* SmallMergePopup = nullptr;   ///< authored
    GameObject* MediumMergePopup = nullptr;  ///< authored

    /// Shows a pop-up; the caller stops time.
    void ShowSmallMergePopup();
    void ShowMediumMergePopup();
    /// Hide the pop-up and set the time scale back to 1.
    void CloseSmallFirstMergedPopUp();
    void CloseMediumFirstMergedPopUp();
    /// Whether a pop-up is showing.
    bool IsShowing() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool pressSeen_ = false;
};

}  // namespace tp
