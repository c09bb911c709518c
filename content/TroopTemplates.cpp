#include "content/TroopTemplates.h"

#include "content/Look.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// A plain body per size that already takes part in the 2D world (so border zones
// see it); the troops' own look and tuning build on it.
Template Of(TroopType type, const char* name, MaterialPtr body, MaterialPtr head) {
    return Template{name, [type, name, body, head](Scene& s) {
        const int size = int(type) > 2 ? 2 : int(type);
        const float footprint[3] = {0.7f, 0.85f, 1.05f};
        const float mass[3] = {1.0f, 2.0f, 3.5f};
        GameObject* root = s.CreateObject(name);
        auto* rb = root->AddComponent<Rigidbody2D>();
        rb->setMass(mass[size]);
        rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
        root->AddComponent<BoxCollider2D>()->setSize({footprint[size], footprint[size]});
        GameObject* rot = s.CreateObject("Rot", root->transform());
        rot->AddComponent<MeshRenderer>(Look::TroopBody(size), std::vector<MaterialPtr>{body, head});
        auto* troop = root->AddComponent<Troop>();
        troop->troopType = type;
        troop->rot = rot->transform();
        return root;
    }};
}

}  // namespace

std::array<Template, 4> TroopTemplates::All() {
    MaterialPtr body = Look::Make("TroopBody", "#E8E8EE"), head = Look::Make("TroopHead", "#F5D7B5");
    return {Of(TroopType::Small, "Troop_S", body, head), Of(TroopType::Medium, "Troop_M", body, head),
            Of(TroopType::Large, "Troop_L", body, head), Of(TroopType::Large, "Troop_L", body, head)};
}

}  // namespace tp
