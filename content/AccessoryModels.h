#pragma once
// The accessory sets a troop model can wear: hats, helmets and head-dresses on the
// head, a few outfit pieces on the chest, all built from our own primitives.
//
// The pieces are drawn in one frame for every model: a unit head (radius 1, centred
// at the origin, +y up, +z the way the face looks) and a unit chest (the body's
// radius 1, at the middle of the upper body, front surface near z = 0.85). A rig says
// where those frames sit on a particular model (its head and chest bones, the scale
// of its head and body, the turn from the frame to the bones), so the deployed troops
// and the queue figures wear the same sets. Pieces hang under the bones, so they
// follow every pose.
//
// Every set has its own materials, named "Acc_<set>_<part>", made once per palette
// (when a model first builds the set), each with a richer twin for the improved
// cohort; the pieces that read best in the wearer's side colour use `side` instead.
// Piece names are unique across sets ("Pirate_Hat", "Pirate_EyePatch"), because the
// queue display keeps the recorded colours of previews by object name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AccessoriesType.h"
#include "troops/AccessorySets.h"
#include "platform/render/Material.h"
#include "platform/runtime/Math.h"

namespace tp {

struct BetterVisualReplacements;
class GameObject;
class Scene;
class Transform;

class AccessoryModels {
public:
    /// Where the sets hang on one model.
    struct Rig {
        Transform* head = nullptr;   ///< head bone
        Vec3 headCenter;             ///< the head sphere's centre, in the bone's space
        float headRadius = 1;
        Transform* chest = nullptr;  ///< body bone
        Vec3 chestCenter;            ///< middle of the upper body, in the bone's space
        float chestRadius = 1;
        Vec3 euler;                  ///< turns the frame (y up, z front) into the bones' axes
        int sortingOrder = 0;        ///< the model's own, so pieces sort among its parts by depth
    };

    /// Where a model's sets hang: the holders AddFrames puts under its head and chest
    /// bones (null where the rig has no bone).
    struct Frames {
        Transform* head = nullptr;
        Transform* chest = nullptr;
        int sortingOrder = 0;  ///< the rig's
    };

    /// The materials of every set, shared by all models built with it (one per scene build).
    class Palette {
    public:
        /// The material called `name`, made with `hex` the first time.
        const MaterialPtr& Get(std::string_view name, const char* hex);

    private:
        std::map<std::string, MaterialPtr, std::less<>> mats_;  // (looked up by view: no copy of the name)
    };

    /// The sets in the order Baseball .. India (Default among them, in its place).
    static const std::vector<AccessoriesType>& Sets();

    /// Adds the improved cohort's richer material of every set's own materials (the
    /// side-coloured pieces follow the side's body material, which has its own).
    static void AddVariants(BetterVisualReplacements& into);

    /// The holders of the sets on `rig` ("Accessories_Head" and "Accessories_Chest"),
    /// without any set: a model builds each set it shows with BuildSet, when it first
    /// shows it.
    static Frames AddFrames(Scene& scene, const Rig& rig);
    /// Builds the pieces of the set `id` in `frames`, inactive (none for None or a set
    /// that is not one of the twelve). `side` colours the pieces worn in the side's
    /// colour (on templates that serve both sides, a stand-in named
    /// TroopColours::kAccessorySideMaterial, replaced once the owner is known).
    static std::vector<GameObject*> BuildSet(Scene& scene, AccessoriesType id, const Frames& frames,
                                             Palette& palette, const MaterialPtr& side);
    /// AddFrames on `rig`, and what builds a set there (BuildSet) when the model first
    /// shows it.
    static AccessoryBuilder OnDemand(Scene& scene, const Rig& rig, std::shared_ptr<Palette> palette, MaterialPtr side);
};

}  // namespace tp
