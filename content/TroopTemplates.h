#pragma once
// Templates of the deployed troops by size (index = TroopType value; the Ultimate
// slot holds the Large template, as a giant merge makes a Large troop), and the
// merge effect.
//
// A troop object tree:
//   Troop_S                 Troop, Rigidbody2D, BoxCollider2D, TroopColours
//     Rot                   turned by SetupTroop to face the walking direction
//       Model               modelTrans (scale 1; the giant merge scales it); merge animator
//         Pop               squashed and popped by the merge animator
//           Mesh            skinned renderer and the model animator; the size's scale
//             Hips/{Head, ArmL, ArmR}   bones
//               Head/Accessories_Head, Accessories_Chest   holders of the accessory
//                                                            pieces (allAccessories, the
//                                                            sets built when first worn)
//           Extras          spare holder (the renderer's parent's second child)
//     WaterBar              stands upright above the head, facing the camera
//       WaterFrame          the bar's frame (hidden until shown), dark
//         Water             the water bar sprite; its drawn width is the troop's resistance
// Model space: feet at the origin, +y up, +z the way the troop faces; the Model's
// rotation stands it on the ground (up is -z) facing -y, which Rot turns for the
// local side.
#include <array>
#include <memory>

#include "content/TroopData.h"
#include "core/TroopType.h"
#include "platform/render/Material.h"
#include "platform/runtime/Template.h"

namespace tp {

class GameObject;
class Scene;
class Transform;

class TroopShow;

class TroopTemplates {
public:
    /// The four templates from the current content's troop data.
    static std::array<Template, kTroopTypes> All();
    /// The four templates from `data` (kept alive by them; null: the built-in defaults).
    static std::array<Template, kTroopTypes> All(std::shared_ptr<const TroopData> data);
    /// A troop's figure and nothing of its behaviour, for the front end's previews: the
    /// Model / Mesh / Hips tree with the model animator (idling), in `body` and `others`
    /// (null: the model's own colours). Stands on the parent's xy plane, up along -z,
    /// facing -y. Returns the "Model" object.
    static GameObject* Preview(Scene& s, TroopType type, Transform* parent, MaterialPtr body = nullptr,
                               MaterialPtr others = nullptr);
    /// The same figure able to wear every set: the TroopShow on its "Model" object (bare
    /// until told which set), every part drawn at sorting order `order`.
    static TroopShow* DressedPreview(Scene& s, TroopType type, Transform* parent, MaterialPtr body,
                                     MaterialPtr others, int order);
    /// The burst shown at a merge, from the current content.
    static Template MergeFX();
    /// A giant's aura: a halo at head height and a glow with a breathing ring on the
    /// ground, in the giant's side colour (UltimateEffect).
    static Template MergeFxUltimate();
};

}  // namespace tp
