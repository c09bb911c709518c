/*
 * Records, greys and recolours the accessory pieces of a troop preview. FirstRun handles the sets
 * that exist after a short wait and then raises colorAssigned, which AssignColoredMaterial waits
 * for before it touches a material. Sets built later pass through the same Record step from
 * AccessorySet. Under a queue display the colours are kept in the display's map; elsewhere the
 * pieces just wear their own or improved materials.
 */
#include "deployment/TroopShow.h"

#include "match/GameManager.h"
#include "deployment/TroopQueueUI.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

bool BetterVisual() {
    return GameManager::_instance && PublisherSdk::Instance().PlayerCohort() == "Better_Visual";
}

// Dereferences the GameManager unchecked, so call it only when BetterVisual has returned true.
MaterialPtr Improved(const MaterialPtr& m) { return GameManager::_instance->GetBetterVisualMaterial(m); }

}  // namespace

void TroopShow::OnEnable() {
    if (m_anim) m_anim->SetTrigger(size);
}

void TroopShow::Start() { StartCoroutine(FirstRun()); }

// Goes one level deep: a mesh on a grandchild is not listed and so is neither recorded nor greyed.
std::vector<MeshRenderer*> TroopShow::Meshes(GameObject* piece) {
    std::vector<MeshRenderer*> out;
    if (!piece) return out;
    if (auto* own = piece->GetComponent<MeshRenderer>()) out.push_back(own);
    for (Transform* child : piece->transform()->children())
        if (auto* mesh = child->gameObject()->GetComponent<MeshRenderer>()) out.push_back(mesh);
    return out;
}

MaterialPtr TroopShow::Grey(const TroopQueueUI& display, bool better) {
    MaterialPtr grey = display.defaultMat.empty() ? nullptr : display.defaultMat.front();
    return better ? Improved(grey) : grey;
}

void TroopShow::Record(const Accessories& set, TroopQueueUI* display, bool better) {
    for (GameObject* piece : set.allObjects)
        for (MeshRenderer* mesh : Meshes(piece)) {
            std::vector<MaterialPtr> mats = mesh->sharedMaterials();
            if (better)
                for (MaterialPtr& m : mats) m = Improved(m);
            if (display) {
                // Stores the colours before the next line overwrites them. They are already
                // improved here, so restoring them later needs no conversion. A mesh with two
                // materials gets a list of two greys.
                display->AssignAccessoriesMat(mesh->gameObject()->name(), mats);
                mesh->setSharedMaterials(std::vector<MaterialPtr>(mats.size(), Grey(*display, better)));
            } else if (better) {
                mesh->setSharedMaterials(std::move(mats));
            }
        }
}

Task TroopShow::FirstRun() {
    TroopQueueUI* display = GetComponentInParent<TroopQueueUI>();
    co_await Wait{0.4f};
    const bool better = BetterVisual();
    for (const Accessories& set : allAccessories) Record(set, display, better);
    // Nothing suspends between the loop and this line, so a set built during the wait is recorded
    // by the loop and one built afterwards by AccessorySet; none is missed or done twice.
    colorAssigned = true;
    co_await NextFrame{};
}

const TroopShow::Accessories* TroopShow::AccessorySet(AccessoriesType id) {
    const size_t built = allAccessories.size();
    const Accessories* set = FindOrBuildAccessories(allAccessories, id, scene(), buildAccessories);
    // A grown list means the call has just built the set: from 2 to 3 it is recorded, while a set
    // found among the 2 is not processed again.
    if (set && allAccessories.size() > built && colorAssigned)
        Record(*set, GetComponentInParent<TroopQueueUI>(), BetterVisual());
    return set;
}

Task TroopShow::AssignColoredMaterial(bool colored) {
    while (!colorAssigned) co_await NextFrame{};
    TroopQueueUI* display = GetComponentInParent<TroopQueueUI>();
    if (!display) co_return;
    const bool better = BetterVisual();
    for (const Accessories& set : allAccessories)
        for (GameObject* piece : set.allObjects) {
            // Pieces that are off keep whatever look they had.
            if (!piece || !piece->activeSelf()) continue;
            for (MeshRenderer* mesh : Meshes(piece)) {
                if (colored) {
                    // Only names this display recorded have colours; others stay as they are.
                    const std::vector<MaterialPtr>& mats = display->GetAccessoriesMat(mesh->gameObject()->name());
                    if (!mats.empty()) mesh->setSharedMaterials(mats);
                } else {
                    const size_t n = mesh->sharedMaterials().size();
                    mesh->setSharedMaterials(std::vector<MaterialPtr>(n, Grey(*display, better)));
                }
            }
        }
}

void TroopShow::EnableAccessories(AccessoriesType _id) {
    // Looked up first because building may grow the list looped over below. All pieces go off
    // before the chosen ones go on, so a piece shared by two sets ends up visible.
    const Accessories* shown = AccessorySet(_id);
    for (const Accessories& set : allAccessories)
        for (GameObject* piece : set.allObjects)
            if (piece) piece->SetActive(false);
    if (!shown) return;
    for (GameObject* piece : shown->allObjects)
        if (piece) piece->SetActive(true);
}

AccessoriesType TroopShow::ShownAccessories() const { return ShownSet(allAccessories); }

}  // namespace tp
