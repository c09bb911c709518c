/*
 * Picks one of two named sorting layers by an authored flag, leaving a missing group or local side
 * untouched.
 */
#include "deployment/LayerSorting.h"

#include "match/GameManager.h"
#include "platform/render/SortingGroup.h"

namespace tp {

void LayerSorting::Awake() { sortingGroup = GetComponent<SortingGroup>(); }

void LayerSorting::Start() {
    if (!sortingGroup || !GameManager::LocalPlayer()) return;
    sortingGroup->sortingLayerName = isBack ? "SortingLayer2" : "SortingLayer1";
}

}  // namespace tp
