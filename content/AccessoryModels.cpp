/*
 * Builds the hats and other wearables of the troops out of primitive shapes and hangs them on a
 * wearer's head and chest bones. Each set function describes its pieces as data, with models and
 * material slots, and that table is made once and read by the building, listing and variant code.
 * For a wearer, AddFrames first puts scaled holders on the bones, then BuildSet makes the chosen
 * set's objects under them, inactive, with materials taken from a palette by name. AddVariants
 * walks the same table separately and pairs each named material with its richer look, so slot
 * names tie the two paths together.
 */
#include "content/AccessoryModels.h"

#include <cmath>
#include <functional>
#include <set>

#include "core/BetterVisualReplacements.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

using K = PrimitiveKind;

// Picks which holder of AccessoryModels::Frames a top-level piece hangs on. BuildPieces reads it;
// BuildPiece does not, so on a child piece the value has no effect.
enum class Anchor { Head, Chest };

/// One material slot of a piece: its name and colour, or the wearer's side colour;
/// and its richer look for the improved cohort: a deeper colour, and for metal, glass
/// and jewels a gleam (that much of the colour again as glow).
struct Slot {
    // The name is also the key of the palette and of the duplicate check in AddVariants. Two slots
    // that share a name share one material, and the colours met first win, so a different colour
    // needs a different name.
    const char* name;  // null: the side's material
    const char* hex;
    // Null means that AddVariants makes no pair for this slot.
    const char* rich = nullptr;
    // Zero leaves the emission colour of the richer material unset.
    float gleam = 0;
};
// Stands for the wearer's colour in a slot list. With a null name it bypasses the palette in
// BuildPiece and is skipped by AddVariants.
constexpr Slot kSide{nullptr, nullptr};

/// One piece: a model in the head or chest frame, its slots, and pieces riding on it.
struct Piece {
    std::string name;
    // Head is the default, but the set functions spell it out, because the fields are filled by
    // position.
    Anchor anchor = Anchor::Head;
    // Shared by every object built from this piece, so changing it through one wearer would change
    // the others.
    ModelPtr model;
    // Order matters: a primitive's material number is an index into this list, and BuildPiece
    // hands the materials over in the same order. Inserting a slot in the middle recolours the
    // primitives after it.
    std::vector<Slot> slots;
    // Children are parented to this piece's object and get no offset of their own, so their models
    // are drawn in the same head or chest coordinates as the parent's. They show and hide together
    // with it.
    std::vector<Piece> children;
};

// One wearable set. Its pieces may sit on different bones, so a set can yield several top-level
// objects.
struct SetSpec {
    AccessoriesType id;
    std::vector<Piece> pieces;
};

// Takes the primitives by value and moves them in, so the lists written inline below are not
// copied again here.
ModelPtr Shape(const std::string& name, std::vector<Primitive> prims) {
    return std::make_shared<Model>(name, std::move(prims));
}

// `mat` is the index into the slots of the piece that will carry the model, not a global material
// number. `euler` comes last because most primitives are not turned.
Primitive P(K kind, Vec3 pos, Vec3 size, int mat, Vec3 euler = {}) {
    Primitive p;
    p.kind = kind;
    p.position = pos;
    p.size = size;
    p.material = mat;
    p.euler = euler;
    return p;
}

// ---- the twelve sets, in the head frame (radius 1, +y up, +z front) -------------------
// Hats sit high and a little back so that the face stays visible from the camera,
// which looks down at the troops; brims and crests carry the silhouette at the
// smallest size.

SetSpec Baseball() {
    // A low crown in the side's colour with a long white peak and a button on top.
    static const ModelPtr cap = Shape("Baseball_Cap", {
        P(K::Sphere, {0, 0.7f, -0.2f}, {1.95f, 0.75f, 1.95f}, 0),
        P(K::Box, {0, 0.52f, 1.2f}, {1.7f, 0.1f, 1.45f}, 1, {-6, 0, 0}),
        P(K::Sphere, {0, 1.06f, -0.2f}, {0.3f, 0.2f, 0.3f}, 1),
    });
    // Slot 0 is the wearer's colour and slot 1 the white, so the crown follows the side while peak
    // and button stay the same on both sides.
    return {AccessoriesType::Baseball, {{"Baseball_Cap", Anchor::Head, cap, {kSide, {"Acc_Baseball_Brim", "#F4F6FA", "#FFFFFF"}}, {}}}};
}

SetSpec Gentle() {
    static const ModelPtr hat = Shape("Gentle_TopHat", {
        P(K::Cylinder, {0, 0.78f, -0.05f}, {2.25f, 0.12f, 2.25f}, 0),
        P(K::Cylinder, {0, 1.55f, -0.05f}, {1.4f, 1.5f, 1.4f}, 0),
        P(K::Cylinder, {0, 1.0f, -0.05f}, {1.46f, 0.32f, 1.46f}, 1),
    });
    // Drawn in the chest frame, where radius 1 is the chest and not the head. The two halves lean
    // 12 degrees in opposite directions and the knot sits slightly in front of them.
    static const ModelPtr tie = Shape("Gentle_BowTie", {
        P(K::Box, {-0.32f, 0.72f, 0.9f}, {0.55f, 0.42f, 0.16f}, 0, {0, 0, 12}),
        P(K::Box, {0.32f, 0.72f, 0.9f}, {0.55f, 0.42f, 0.16f}, 0, {0, 0, -12}),
        P(K::Sphere, {0, 0.72f, 0.98f}, {0.28f, 0.28f, 0.2f}, 0),
    });
    // Tie and hat have the same colours but separate names, so each can be recoloured without the
    // other.
    return {AccessoriesType::Gentle,
            {{"Gentle_TopHat", Anchor::Head, hat, {{"Acc_Gentle_Hat", "#20232B", "#2B2540"}, {"Acc_Gentle_Band", "#9B1D3F", "#C8234F"}}, {}},
             {"Gentle_BowTie", Anchor::Chest, tie, {{"Acc_Gentle_Tie", "#20232B", "#2B2540"}}, {}}}};
}

SetSpec Pirate() {
    // A bicorne worn side to side, with a white skull badge, and a patch over one eye.
    static const ModelPtr hat = Shape("Pirate_Hat", {
        P(K::Sphere, {0, 0.72f, -0.1f}, {1.9f, 1.15f, 1.8f}, 0),
        P(K::Sphere, {0, 0.92f, -0.05f}, {3.1f, 0.95f, 1.3f}, 0),
        P(K::Box, {0, 0.95f, 0.6f}, {2.3f, 0.12f, 0.1f}, 1),
        P(K::Sphere, {0, 1.08f, 0.62f}, {0.5f, 0.48f, 0.22f}, 2),
    });
    // The patch is a cylinder turned 90 degrees about x so that its flat end faces forward. The
    // strap is a thin disc a little wider than the head, 2.06 against 2, so only its rim shows as
    // a band.
    static const ModelPtr patch = Shape("Pirate_EyePatch", {
        P(K::Cylinder, {0.38f, 0.15f, 0.93f}, {0.5f, 0.1f, 0.5f}, 0, {90, 0, 0}),
        P(K::Cylinder, {0, 0.35f, 0}, {2.06f, 0.1f, 2.06f}, 0, {0, 0, -18}),
    });
    return {AccessoriesType::Pirate,
            {{"Pirate_Hat", Anchor::Head, hat,
              {{"Acc_Pirate_Hat", "#1E1F26", "#2C2236"}, {"Acc_Pirate_Trim", "#FFC83D", "#FFD75E", 0.22f}, {"Acc_Pirate_Skull", "#F4F6FA", "#FFFFFF"}}, {}},
             {"Pirate_EyePatch", Anchor::Head, patch, {{"Acc_Pirate_Patch", "#111216", "#1B1422"}}, {}}}};
}

SetSpec Police() {
    static const ModelPtr cap = Shape("Police_Cap", {
        P(K::Cylinder, {0, 0.72f, 0}, {2.02f, 0.4f, 2.02f}, 1),
        P(K::Cylinder, {0, 1.02f, 0.05f}, {2.35f, 0.3f, 2.45f}, 0),
        P(K::Box, {0, 0.6f, 1.1f}, {1.35f, 0.08f, 0.65f}, 1, {-10, 0, 0}),
        P(K::Sphere, {0, 0.86f, 1.04f}, {0.4f, 0.4f, 0.16f}, 2),
    });
    static const ModelPtr badge = Shape("Police_Badge", {
        P(K::Sphere, {0.45f, 0.35f, 0.86f}, {0.42f, 0.42f, 0.12f}, 0),
    });
    // The cap's gold and the badge's gold differ in gleam, 0.22 against 0.28. That is why they
    // need two names: under one name only the first gleam would be used.
    return {AccessoriesType::Police,
            {{"Police_Cap", Anchor::Head, cap,
              {{"Acc_Police_Cap", "#1F2D55", "#24428F"}, {"Acc_Police_Band", "#111319", "#161722"}, {"Acc_Police_Gold", "#FFC83D", "#FFD75E", 0.22f}}, {}},
             {"Police_Badge", Anchor::Chest, badge, {{"Acc_Police_Badge", "#FFC83D", "#FFD75E", 0.28f}}, {}}}};
}

SetSpec SuperBowl() {
    // A football helmet in the side's colour, a white stripe over the top, a face mask.
    static const ModelPtr shell = Shape("SuperBowl_Helmet", {
        P(K::Sphere, {0, 0.2f, -0.18f}, {2.4f, 2.3f, 2.45f}, 0),
        P(K::Sphere, {0, 1.08f, -0.3f}, {0.4f, 0.3f, 1.8f}, 1),
    });
    static const ModelPtr mask = Shape("SuperBowl_Mask", {
        P(K::Cylinder, {0, -0.1f, 1.22f}, {0.18f, 1.7f, 0.18f}, 0, {0, 0, 90}),
        P(K::Cylinder, {0, -0.5f, 1.12f}, {0.18f, 1.45f, 0.18f}, 0, {0, 0, 90}),
        P(K::Cylinder, {0, -0.3f, 1.25f}, {0.16f, 0.55f, 0.16f}, 0),
    });
    // The mask rides on the helmet as a child, so BuildPieces returns a single object for this
    // set.
    return {AccessoriesType::SuperBowl,
            {{"SuperBowl_Helmet", Anchor::Head, shell, {kSide, {"Acc_SuperBowl_Stripe", "#F4F6FA", "#FFFFFF"}},
              {{"SuperBowl_Mask", Anchor::Head, mask, {{"Acc_SuperBowl_Mask", "#C9CED8", "#E4EAF4", 0.15f}}, {}}}}}};
}

SetSpec Default() {
    // The plain one: a dark knitted beanie with a turned-up band.
    static const ModelPtr beanie = Shape("Default_Beanie", {
        P(K::Sphere, {0, 0.5f, -0.12f}, {2.1f, 1.35f, 2.15f}, 0),
        P(K::Cylinder, {0, 0.3f, -0.08f}, {2.14f, 0.36f, 2.16f}, 1),
    });
    // An ordinary set like the others: BuildSet does not fall back to it when an id is unknown.
    return {AccessoriesType::Default,
            {{"Default_Beanie", Anchor::Head, beanie, {{"Acc_Default_Beanie", "#3A4255", "#404C70"}, {"Acc_Default_Band", "#4E5870", "#5C6A96"}}, {}}}};
}

SetSpec Pilot() {
    // A leather flying cap with ear flaps, goggles pushed up on the forehead, a white scarf.
    static const ModelPtr cap = Shape("Pilot_Cap", {
        P(K::Sphere, {0, 0.38f, -0.15f}, {2.18f, 1.65f, 2.22f}, 0),
        P(K::Sphere, {-1.0f, -0.25f, 0}, {0.45f, 0.85f, 0.75f}, 0),
        P(K::Sphere, {1.0f, -0.25f, 0}, {0.45f, 0.85f, 0.75f}, 0),
    });
    // The strap is listed first but uses slot 2; frame is slot 0 and glass slot 1. The lenses are
    // narrower than their frames, 0.48 against 0.66, and stand further forward, 1.02 against 0.88,
    // so a ring of frame stays visible round them.
    static const ModelPtr goggles = Shape("Pilot_Goggles", {
        P(K::Cylinder, {0, 0.78f, 0}, {2.2f, 0.18f, 2.2f}, 2),
        P(K::Cylinder, {-0.42f, 0.8f, 0.88f}, {0.66f, 0.26f, 0.66f}, 0, {90, 0, 0}),
        P(K::Cylinder, {0.42f, 0.8f, 0.88f}, {0.66f, 0.26f, 0.66f}, 0, {90, 0, 0}),
        P(K::Cylinder, {-0.42f, 0.8f, 1.02f}, {0.48f, 0.05f, 0.48f}, 1, {90, 0, 0}),
        P(K::Cylinder, {0.42f, 0.8f, 1.02f}, {0.48f, 0.05f, 0.48f}, 1, {90, 0, 0}),
    });
    static const ModelPtr scarf = Shape("Pilot_Scarf", {
        P(K::Cylinder, {0, 0.85f, 0}, {2.15f, 0.38f, 1.75f}, 0),
        P(K::Box, {0.5f, 0.25f, 0.88f}, {0.38f, 0.95f, 0.12f}, 0, {0, 0, -15}),
    });
    return {AccessoriesType::Pilot,
            {{"Pilot_Cap", Anchor::Head, cap, {{"Acc_Pilot_Leather", "#7A4A2A", "#94582F"}},
              {{"Pilot_Goggles", Anchor::Head, goggles,
                {{"Acc_Pilot_Frame", "#C9CED8", "#E4EAF4", 0.15f}, {"Acc_Pilot_Glass", "#8FD8FF", "#A8E8FF", 0.3f}, {"Acc_Pilot_Strap", "#3A2A1E", "#47311F"}},
                {}}}},
             {"Pilot_Scarf", Anchor::Chest, scarf, {{"Acc_Pilot_Scarf", "#F4F6FA", "#FFFFFF"}}, {}}}};
}

SetSpec Cowboy() {
    // A wide brim turned up at the sides and a tall dented crown.
    static const ModelPtr hat = Shape("Cowboy_Hat", {
        P(K::Cylinder, {0, 0.72f, -0.05f}, {3.3f, 0.1f, 3.0f}, 0),
        P(K::Sphere, {-1.5f, 0.88f, -0.05f}, {0.42f, 0.4f, 2.5f}, 0),
        P(K::Sphere, {1.5f, 0.88f, -0.05f}, {0.42f, 0.4f, 2.5f}, 0),
        P(K::Cylinder, {0, 1.28f, -0.05f}, {1.4f, 1.05f, 1.5f}, 0),
        P(K::Box, {0, 1.8f, -0.05f}, {0.25f, 0.12f, 1.1f}, 1),
        P(K::Cylinder, {0, 0.9f, -0.05f}, {1.46f, 0.24f, 1.56f}, 1),
    });
    // The band colour also paints the narrow box on top of the crown, which gives the look of a
    // dent without cutting into the shape.
    return {AccessoriesType::Cowboy,
            {{"Cowboy_Hat", Anchor::Head, hat, {{"Acc_Cowboy_Felt", "#B5793A", "#CC8942"}, {"Acc_Cowboy_Band", "#4A2B14", "#5C3317"}}, {}}}};
}

SetSpec Egypt() {
    // The striped royal head-cloth: gold with lapis stripes from brow to nape, a
    // striped lappet falling in front of each shoulder, a small cobra at the brow.
    static const ModelPtr nemes = Shape("Egypt_Nemes", [] {
        // Cloth, lappets, brow band and cobra come first; the loops then add the stripes to the
        // same model, so the whole head-cloth is one mesh object.
        std::vector<Primitive> p = {
            P(K::Sphere, {0, 0.42f, -0.12f}, {2.3f, 1.75f, 2.35f}, 0),
            P(K::Box, {-1.0f, -0.75f, 0.3f}, {0.5f, 1.4f, 0.3f}, 0),
            P(K::Box, {1.0f, -0.75f, 0.3f}, {0.5f, 1.4f, 0.3f}, 0),
            P(K::Cylinder, {0, 0.12f, 0.02f}, {2.34f, 0.22f, 2.4f}, 1),
            P(K::Sphere, {0, 0.62f, 1.08f}, {0.26f, 0.45f, 0.18f}, 2),
        };
        // Stripes further from the middle sit lower and are shorter, to follow the dome. At x 0.24
        // the height is 0.94 and the length 1.856; at x 0.72 they are 0.82 and 1.568.
        for (float x : {-0.72f, -0.24f, 0.24f, 0.72f})
            p.push_back(P(K::Sphere, {x, 1.0f - 0.25f * std::abs(x), -0.15f}, {0.2f, 0.2f, 2.0f - 0.6f * std::abs(x)}, 1));
        // Three bars on each lappet, slightly wider than it (0.52 against 0.5) and set forward at
        // z 0.47, so that they are not buried in the cloth.
        for (float side : {-1.0f, 1.0f})
            for (float y : {-0.45f, -0.8f, -1.15f})
                p.push_back(P(K::Box, {side, y, 0.47f}, {0.52f, 0.14f, 0.04f}, 1));
        return p;
    }());
    return {AccessoriesType::Egypt,
            {{"Egypt_Nemes", Anchor::Head, nemes,
              {{"Acc_Egypt_Gold", "#E7B53C", "#F7C946", 0.22f}, {"Acc_Egypt_Lapis", "#1F4FA3", "#1F5CCB"}, {"Acc_Egypt_Cobra", "#C8932A", "#E6AC32", 0.22f}}, {}}}};
}

SetSpec Fire() {
    // A red fire helmet: dome, comb, a brim that is long at the back, the front shield.
    static const ModelPtr helmet = Shape("Fire_Helmet", {
        P(K::Cylinder, {0, 0.32f, -0.35f}, {2.7f, 0.1f, 3.1f}, 1),
        P(K::Sphere, {0, 0.6f, -0.12f}, {2.12f, 1.4f, 2.25f}, 0),
        P(K::Box, {0, 1.26f, -0.12f}, {0.22f, 0.2f, 1.8f}, 1),
        P(K::Box, {0, 0.95f, 1.0f}, {0.8f, 0.85f, 0.1f}, 2, {-18, 0, 0}),
        P(K::Sphere, {0, 0.95f, 1.06f}, {0.35f, 0.35f, 0.08f}, 1, {-18, 0, 0}),
    });
    return {AccessoriesType::Fire,
            {{"Fire_Helmet", Anchor::Head, helmet,
              {{"Acc_Fire_Red", "#D7262B", "#F02D32"}, {"Acc_Fire_Dark", "#8C1518", "#A3191D"}, {"Acc_Fire_Shield", "#FFC83D", "#FFD75E", 0.25f}}, {}}}};
}

SetSpec Glad() {
    // A bronze helmet with cheek guards and a tall crimson crest from brow to nape.
    static const ModelPtr helmet = Shape("Glad_Helmet", {
        P(K::Sphere, {0, 0.42f, -0.22f}, {2.2f, 1.85f, 2.3f}, 0),
        P(K::Box, {-0.85f, -0.3f, 0.55f}, {0.28f, 0.9f, 0.7f}, 0),
        P(K::Box, {0.85f, -0.3f, 0.55f}, {0.28f, 0.9f, 0.7f}, 0),
        P(K::Cylinder, {0, 0.3f, -0.2f}, {2.28f, 0.16f, 2.38f}, 1),
    });
    static const ModelPtr crest = Shape("Glad_Crest", {
        P(K::Sphere, {0, 1.45f, -0.25f}, {0.42f, 1.1f, 2.7f}, 0),
    });
    return {AccessoriesType::Glad,
            {{"Glad_Helmet", Anchor::Head, helmet, {{"Acc_Glad_Bronze", "#C58B3A", "#DC9D42", 0.18f}, {"Acc_Glad_Rim", "#8A5A1F", "#A36C25"}},
              {{"Glad_Crest", Anchor::Head, crest, {{"Acc_Glad_Crest", "#B3122E", "#D4163A"}}, {}}}}}};
}

SetSpec India() {
    // A wrapped festive turban in pink with a gold jewel and a cream plume at the front.
    static const ModelPtr turban = Shape("India_Turban", {
        // Folds wound one over the other, each a little smaller and turned the other way.
        P(K::Sphere, {0, 0.5f, -0.1f}, {2.3f, 1.3f, 2.35f}, 1),
        P(K::Sphere, {0.12f, 0.78f, -0.05f}, {2.0f, 0.9f, 2.05f}, 0, {0, 0, -14}),
        P(K::Sphere, {-0.12f, 1.02f, -0.1f}, {1.6f, 0.7f, 1.7f}, 2, {0, 0, 14}),
        P(K::Sphere, {0, 1.22f, -0.15f}, {1.0f, 0.5f, 1.1f}, 0),
        P(K::Box, {0.35f, -0.35f, -1.0f}, {0.5f, 1.1f, 0.12f}, 0),
    });
    // The plume leans back 25 degrees and uses slot 1, the jewel's setting slot 0 and the gem slot
    // 2. Each of the last two is pushed further forward so the smaller one shows.
    static const ModelPtr jewel = Shape("India_Jewel", {
        P(K::Sphere, {0, 1.5f, 0.8f}, {0.3f, 1.0f, 0.2f}, 1, {-25, 0, 0}),
        P(K::Sphere, {0, 0.78f, 1.06f}, {0.42f, 0.48f, 0.18f}, 0),
        P(K::Sphere, {0, 0.78f, 1.12f}, {0.2f, 0.22f, 0.1f}, 2),
    });
    return {AccessoriesType::India,
            {{"India_Turban", Anchor::Head, turban,
              {{"Acc_India_Cloth", "#E8457A", "#F4528C"}, {"Acc_India_Fold", "#C9305F", "#DA346C"}, {"Acc_India_Light", "#F57BA3", "#FF8FB5"}},
              {{"India_Jewel", Anchor::Head, jewel,
                {{"Acc_India_Gold", "#FFC83D", "#FFD75E", 0.25f}, {"Acc_India_Plume", "#FFF4DC", "#FFFBEE"}, {"Acc_India_Gem", "#1E9E6A", "#22BC7B", 0.3f}}, {}}}}}};
}

// The one table behind building, listing and variants. It is filled on first use and kept, so a
// new set must be added here to be seen by any of them; its place here is also its place in
// Sets().
const std::vector<SetSpec>& Specs() {
    static const std::vector<SetSpec> specs = {Baseball(), Gentle(), Pirate(), Police(), SuperBowl(), Default(),
                                               Pilot(),    Cowboy(), Egypt(),  Fire(),   Glad(),      India()};
    return specs;
}

// Makes the object for one piece and, by recursion, those riding on it. Sorting order, palette and
// side material pass down unchanged, so a whole piece is drawn in one order.
GameObject* BuildPiece(Scene& s, const Piece& piece, Transform* parent, int sortingOrder,
                       AccessoryModels::Palette& palette, const MaterialPtr& side) {
    GameObject* go = s.CreateObject(piece.name, parent);
    std::vector<MaterialPtr> mats;
    // One material per slot, in slot order, which keeps the primitives' indices valid. A null name
    // takes the side's material and must be tested first, since the palette looks up by name.
    for (const Slot& slot : piece.slots) mats.push_back(slot.name ? palette.Get(slot.name, slot.hex) : side);
    auto* mesh = go->AddComponent<MeshRenderer>(piece.model, std::move(mats));
    mesh->sortingOrder = sortingOrder;
    for (const Piece& child : piece.children) BuildPiece(s, child, go->transform(), sortingOrder, palette, side);
    return go;
}

// The set's pieces in `frames`, inactive.
std::vector<GameObject*> BuildPieces(Scene& s, const SetSpec& spec, const AccessoryModels::Frames& frames,
                                     AccessoryModels::Palette& palette, const MaterialPtr& side) {
    std::vector<GameObject*> objects;
    for (const Piece& piece : spec.pieces) {
        Transform* parent = piece.anchor == Anchor::Head ? frames.head : frames.chest;
        // A wearer without that bone simply goes without the piece. With no chest frame, Gentle
        // gives only the top hat, so callers cannot rely on a fixed number of objects.
        if (!parent) continue;
        GameObject* go = BuildPiece(s, piece, parent, frames.sortingOrder, palette, side);
        // Only the top object is switched off and returned; the pieces riding on it hang below it.
        // Whoever asked for the set has to activate the returned objects to show it.
        go->SetActive(false);
        objects.push_back(go);
    }
    return objects;
}

}  // namespace

// Creates a material the first time its name is asked for and returns the same one afterwards. On
// later calls `hex` is ignored, even if it differs.
const MaterialPtr& AccessoryModels::Palette::Get(std::string_view name, const char* hex) {
    auto it = mats_.find(name);
    if (it == mats_.end()) it = mats_.emplace(std::string(name), Material::Create(std::string(name), Color::Hex(hex))).first;
    return it->second;
}

// Appends to the list and does not look at what is already there, so a second call on the same
// object adds the pairs again.
void AccessoryModels::AddVariants(BetterVisualReplacements& into) {
    std::set<std::string> done;
    // A std::function, because the lambda has to call itself for the child pieces.
    std::function<void(const Piece&)> add = [&](const Piece& piece) {
        for (const Slot& slot : piece.slots) {
            // The order of the tests matters: a null name must be caught before insert turns it
            // into a std::string. The insert comes last, so a name is marked as done only when its
            // pair is really made.
            if (!slot.name || !slot.rich || !done.insert(slot.name).second) continue;
            const Color rich = Color::Hex(slot.rich);
            MaterialPtr better = Material::Create(std::string(slot.name) + "_BV", rich);
            // Each channel is scaled by the gleam and alpha stays 1. For Acc_Pirate_Trim, a full
            // red channel of 1 with gleam 0.22 glows at 0.22.
            if (slot.gleam > 0)
                better->SetColor("_EmissionColor", {rich.r * slot.gleam, rich.g * slot.gleam, rich.b * slot.gleam, 1});
            // The plain half is a new material with the slot's name and colour, not the object a
            // Palette hands to the meshes. Name and colour are what the two have in common.
            into.materialReplacers.push_back({Material::Create(slot.name, Color::Hex(slot.hex)), better});
        }
        for (const Piece& child : piece.children) add(child);
    };
    for (const SetSpec& spec : Specs())
        for (const Piece& piece : spec.pieces) add(piece);
}

// The ids are derived from the table, so this list cannot drift from what BuildSet can build.
const std::vector<AccessoriesType>& AccessoryModels::Sets() {
    static const std::vector<AccessoriesType> ids = [] {
        std::vector<AccessoriesType> v;
        for (const SetSpec& spec : Specs()) v.push_back(spec.id);
        return v;
    }();
    return ids;
}

// The frames are created right here, once; only the sets wait until the returned builder is
// called. Nothing is remembered between calls, so asking twice for the same id builds a second
// copy.
AccessoryBuilder AccessoryModels::OnDemand(Scene& scene, const Rig& rig, std::shared_ptr<Palette> palette,
                                           MaterialPtr side) {
    // The builder shares ownership of the palette and the side material, so they live as long as
    // it does. The frames hold plain Transform pointers, so the wearer's holders must still exist
    // when it runs. The palette must not be null, as it is dereferenced on each call.
    return [frames = AddFrames(scene, rig), palette = std::move(palette), side = std::move(side)](
               Scene& s, AccessoriesType id) { return BuildSet(s, id, frames, *palette, side); };
}

AccessoryModels::Frames AccessoryModels::AddFrames(Scene& s, const Rig& rig) {
    // The holder maps the unit-radius models onto the bone: moved to the centre, turned by the
    // rig's angles and scaled evenly by the radius. With radius 0.5, a crown 1.95 wide comes out
    // 0.975 wide in the bone's units. A missing bone gives a null frame, which BuildPieces skips.
    auto frame = [&](Transform* bone, Vec3 center, float radius, const char* name) -> Transform* {
        if (!bone) return nullptr;
        GameObject* holder = s.CreateObject(name, bone);
        holder->transform()->setLocalPosition(center);
        holder->transform()->setLocalEulerAngles(rig.euler);
        holder->transform()->setLocalScale(Vec3::one() * radius);
        return holder->transform();
    };
    Frames frames;
    frames.head = frame(rig.head, rig.headCenter, rig.headRadius, "Accessories_Head");
    frames.chest = frame(rig.chest, rig.chestCenter, rig.chestRadius, "Accessories_Chest");
    // Carried along with the frames so that sets built later are drawn in the order the rig asked
    // for.
    frames.sortingOrder = rig.sortingOrder;
    return frames;
}

std::vector<GameObject*> AccessoryModels::BuildSet(Scene& s, AccessoriesType id, const Frames& frames,
                                                   Palette& palette, const MaterialPtr& side) {
    // Ids are expected once in the table, as the first match wins. An id that is not there gives
    // an empty list, not an error.
    for (const SetSpec& spec : Specs())
        if (spec.id == id) return BuildPieces(s, spec, frames, palette, side);
    return {};
}

}  // namespace tp
