/*
 * Polls the settings store on each update and switches the note only when its visibility disagrees
 * with the save state.
 */
#include "frontend/SaveWarning.h"

#include "platform/runtime/GameObject.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace tp {

void SaveWarning::Update() {
    if (!note) return;
    const bool failing = PlayerPrefs::Unsaved();
    if (note->gameObject()->activeSelf() != failing) note->gameObject()->SetActive(failing);
}

}  // namespace tp
