/*
 * Forwards pointer events to the models in `mm` and tells the lane grid, through currentmmm and
 * getTarget, which model is being dragged. A press reaches every model, a drag step every active
 * one, and a release only the first active one.
 */
#include "deployment/StandingAllCollider.h"

#include "deployment/GridManager.h"
#include "deployment/ModelMaterialMapping.h"

namespace tp {

void StandingAllCollider::OnMouseDown() {
    if (mm.empty()) return;
    // The pick of the previous press decides here; this press decides at the first drag.
    if (GridManager::Instance && mm[0]->canBePicked) GridManager::Instance->getTarget = mm[0]->gameObject();
    for (ModelMaterialMapping* m : mm) m->MOnMouseDown();
}

void StandingAllCollider::OnMouseDrag() {
    if (mm.empty()) return;
    if (GridManager* grid = GridManager::Instance) {
        grid->currentmmm = mm[0];
        if (mm[0]->canBePicked) grid->getTarget = mm[0]->gameObject();
    }
    for (ModelMaterialMapping* m : mm)
        if (m->gameObject()->activeInHierarchy()) m->MOnMouseDrag(transform()->position());
}

void StandingAllCollider::OnMouseUp() {
    if (GridManager::Instance) GridManager::Instance->getTarget = nullptr;
    for (ModelMaterialMapping* m : mm)
        if (m->gameObject()->activeInHierarchy()) {
            m->MOnMouseUp();
            // Stopping at the first active model keeps one release from deploying more than one
            // troop.
            return;
        }
}

}  // namespace tp
