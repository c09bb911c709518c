/*
 * Swaps a model's materials for their visual-variant counterparts once, at first run, after
 * checking the player's cohort.
 */
#include "deployment/MaterialSwiper.h"

#include "match/GameManager.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace tp {

void MaterialSwiper::Start() {
    if (PublisherSdk::Instance().PlayerCohort() != "Better_Visual") return;
    // A plain mesh renderer first; a skinned one only when there is none.
    MeshRenderer* mesh = nullptr;
    for (MeshRenderer* r : gameObject()->GetComponents<MeshRenderer>())
        if (!dynamic_cast<SkinnedMeshRenderer*>(r)) {
            mesh = r;
            break;
        }
    if (!mesh) mesh = GetComponent<SkinnedMeshRenderer>();
    if (!mesh) return;
    // The list is edited as a local copy and set back whole, which keeps each material in its
    // slot; without a game manager it goes back unchanged.
    std::vector<MaterialPtr> mats = mesh->sharedMaterials();
    if (GameManager* gm = GameManager::_instance)
        for (MaterialPtr& m : mats) m = gm->GetBetterVisualMaterial(m);
    mesh->setSharedMaterials(std::move(mats));
    gameObject()->SetActive(true);
}

}  // namespace tp
