#include "content/TroopTemplates.h"

#include "platform/runtime/Scene.h"
#include "troops/Troop.h"

namespace tp {
namespace {

Template Of(TroopType type, const char* name) {
    return Template{name, [type, name](Scene& s) {
        GameObject* root = s.CreateObject(name);
        GameObject* rot = s.CreateObject("Rot", root->transform());
        auto* troop = root->AddComponent<Troop>();
        troop->troopType = type;
        troop->rot = rot->transform();
        return root;
    }};
}

}  // namespace

std::array<Template, 4> TroopTemplates::All() {
    return {Of(TroopType::Small, "Troop_S"), Of(TroopType::Medium, "Troop_M"), Of(TroopType::Large, "Troop_L"),
            Of(TroopType::Large, "Troop_L")};
}

}  // namespace tp
