/*
 * Shows and hides the pop-up's root object; closing also restores game time, opening leaves time
 * alone.
 */
#include "frontend/MergePopup.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace tp {

void MergePopup::Open() { gameObject()->SetActive(true); }

void MergePopup::Close() {
    Time::setTimeScale(1);
    gameObject()->SetActive(false);
}

}  // namespace tp
