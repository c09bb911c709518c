#include "troops/TroopColours.h"

#include "platform/render/SkinnedMeshRenderer.h"
#include "troops/Troop.h"

namespace tp {

void TroopColours::Start() { Apply(); }

void TroopColours::Apply() {
    Troop* troop = GetComponent<Troop>();
    if (!troop || !troop->meshRnd || !troop->player) return;
    troop->meshRnd->setSharedMaterials(troop->IsLocal() ? localMaterials : botMaterials);
}

}  // namespace tp
