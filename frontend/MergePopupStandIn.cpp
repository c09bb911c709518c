#include "frontend/MergePopupStandIn.h"

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace tp {

void MergePopupStandIn::Awake() {
    Instance = this;
    if (SmallMergePopup) SmallMergePopup->SetActive(false);
    if (MediumMergePopup) MediumMergePopup->SetActive(false);
}

void MergePopupStandIn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MergePopupStandIn::ShowSmallMergePopup() {
    if (SmallMergePopup) SmallMergePopup->SetActive(true);
    pressSeen_ = false;
}

void MergePopupStandIn::ShowMediumMergePopup() {
    if (MediumMergePopup) MediumMergePopup->SetActive(true);
    pressSeen_ = false;
}

void MergePopupStandIn::CloseSmallFirstMergedPopUp() {
    if (SmallMergePopup) SmallMergePopup->SetActive(false);
    Time::setTimeScale(1);
}

void MergePopupStandIn::CloseMediumFirstMergedPopUp() {
    if (MediumMergePopup) MediumMergePopup->SetActive(false);
    Time::setTimeScale(1);
}

bool MergePopupStandIn::IsShowing() const {
    return (SmallMergePopup && SmallMergePopup->activeSelf()) || (MediumMergePopup && MediumMergePopup->activeSelf());
}

void MergePopupStandIn::Update() {
    // Update runs whatever the time scale, so the pop-up can be closed while time stands.
    // A press closes it on its release, so the same press does not reach the field.
    if (!IsShowing()) return;
    if (Input::GetMouseButtonDown(0)) pressSeen_ = true;
    if (pressSeen_ && Input::GetMouseButtonUp(0)) {
        if (SmallMergePopup && SmallMergePopup->activeSelf()) CloseSmallFirstMergedPopUp();
        if (MediumMergePopup && MediumMergePopup->activeSelf()) CloseMediumFirstMergedPopUp();
        pressSeen_ = false;
    }
}

}  // namespace tp
