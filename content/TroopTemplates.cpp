#include "content/TroopTemplates.h"

#include <string>

#include "content/AccessoryModels.h"
#include "deployment/TroopShow.h"
#include "content/Content.h"
#include "content/EffectsContent.h"
#include "content/Look.h"
#include "content/TroopAnimations.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "troops/MergeEffect.h"
#include "troops/Troop.h"
#include "troops/TroopColours.h"
#include "troops/UltimateEffect.h"

namespace tp {
namespace {

// Indexed by the troop type and has no entry for Ultimate, so BuildModel and Of must be given one
// of the three plain sizes; their callers pass Large in its place.
constexpr const char* kSuffix[] = {"S", "M", "L"};

// Material slots of a troop model; the first two are the side's (TroopColours).
enum Slot { kBody = TroopColours::kBodySlot, kOthers = TroopColours::kOthersSlot, kStripe = 2, kEyes = 3 };

// Where the head sphere and the upper body sit (bone space; see BuildModel).
constexpr float kHeadCenterY = 0.24f, kHeadRadius = 0.26f;
constexpr float kChestY = 1.0f, kBodyRadius = 0.31f;

// Positions are relative to the bone named last in each call. Three stripes make six boxes, front
// and back, at heights 0.98, 0.82 and 0.66 above the hips.
ModelPtr BuildModel(TroopType size, int stripes) {
    auto m = std::make_shared<Model>(std::string("Troop_") + kSuffix[int(size)]);
    m->Add(PrimitiveKind::Capsule, {0, 0.72f, 0}, {0.62f, 1.1f, 0.5f}, kBody, {}, "Hips");
    // The size is a diameter, hence twice the radius. The accessories are fitted with the same
    // centre and radius, so hats follow when the head changes.
    m->Add(PrimitiveKind::Sphere, {0, kHeadCenterY, 0}, Vec3::one() * (2 * kHeadRadius), kOthers, {}, "Hips/Head");
    m->Add(PrimitiveKind::Sphere, {-0.1f, 0.28f, 0.22f}, {0.08f, 0.1f, 0.06f}, kEyes, {}, "Hips/Head");
    m->Add(PrimitiveKind::Sphere, {0.1f, 0.28f, 0.22f}, {0.08f, 0.1f, 0.06f}, kEyes, {}, "Hips/Head");
    for (int side : {-1, 1}) {
        const std::string bone = side < 0 ? "Hips/ArmL" : "Hips/ArmR";
        m->Add(PrimitiveKind::Capsule, {0.04f * float(side), -0.3f, 0}, {0.18f, 0.62f, 0.18f}, kBody, {}, bone);
        m->Add(PrimitiveKind::Sphere, {0.04f * float(side), -0.62f, 0}, {0.17f, 0.17f, 0.17f}, kOthers, {}, bone);
    }
    // Stripes on the chest and the back tell the sizes apart without their colour,
    // seen from either end of the lane.
    for (int i = 0; i < stripes; ++i)
        for (float z : {0.26f, -0.26f})
            m->Add(PrimitiveKind::Box, {0, 0.98f - 0.16f * float(i), z}, {0.42f, 0.07f, 0.04f}, kStripe, {}, "Hips");
    return m;
}

/// The model's own materials: stripes and eyes, and plain body and head colours that
/// the side's materials replace once the troop has an owner (TroopColours).
std::vector<MaterialPtr> OwnMaterials(const TroopData& data) {
    // The order must follow Slot, since a model piece picks its material by position in this list.
    return {Material::Create("TroopBody", data.body), Material::Create("TroopOthers", data.others),
            Material::Create("TroopStripe", data.stripe), Material::Create("TroopEyes", data.eyes)};
}

// The bones the model animator turns, under the renderer's object; returns the hips.
GameObject* AddBones(Scene& s, Transform* mesh) {
    // The clips move the hips from zero but only rotate the head and arms, so the offsets set here
    // survive the animation.
    GameObject* hips = s.CreateObject("Hips", mesh);
    s.CreateObject("Head", hips->transform())->transform()->setLocalPosition({0, TroopAnimations::kHeadY, 0});
    s.CreateObject("ArmL", hips->transform())
        ->transform()
        ->setLocalPosition({-TroopAnimations::kShoulderX, TroopAnimations::kShoulderY, 0});
    s.CreateObject("ArmR", hips->transform())
        ->transform()
        ->setLocalPosition({TroopAnimations::kShoulderX, TroopAnimations::kShoulderY, 0});
    return hips;
}

Template Of(std::shared_ptr<const TroopData> data, TroopType type,
            std::shared_ptr<AccessoryModels::Palette> palette) {
    const std::string name = std::string("Troop_") + kSuffix[int(type)];
    const TroopData::Size& size = data->Of(type);
    auto model = BuildModel(type, size.stripes);
    const std::vector<MaterialPtr> materials = OwnMaterials(*data);
    // One template serves both sides: the side-coloured pieces take the owner's colour later.
    const MaterialPtr side = palette->Get(TroopColours::kAccessorySideMaterial, "#9AA3B5");
    Template t{name, [data, type, name, size, model, materials, palette, side](Scene& s) {
        GameObject* root = s.CreateObject(name);
        auto* troop = root->AddComponent<Troop>();
        troop->troopType = type;
        troop->speed = size.speed;

        auto* body = root->AddComponent<Rigidbody2D>();
        body->setGravityScale(0);
        body->setMass(size.mass);
        body->setConstraints(RigidbodyConstraints2D::FreezeRotation);
        auto* box = root->AddComponent<BoxCollider2D>();
        box->setSize(size.colliderSize);
        box->setFriction(0);

        GameObject* rot = s.CreateObject("Rot", root->transform());
        GameObject* modelObj = s.CreateObject("Model", rot->transform());
        modelObj->transform()->setLocalEulerAngles({90, 0, 180});
        GameObject* pop = s.CreateObject("Pop", modelObj->transform());
        GameObject* mesh = s.CreateObject("Mesh", pop->transform());
        mesh->transform()->setLocalScale(Vec3::one() * size.modelScale);
        GameObject* hips = AddBones(s, mesh->transform());
        GameObject* head = hips->transform()->Find("Head")->gameObject();
        s.CreateObject("Extras", pop->transform());

        auto* renderer = mesh->AddComponent<SkinnedMeshRenderer>(model, materials);
        auto* anim = mesh->AddComponent<Animator>();
        anim->setRuntimeAnimatorController(TroopAnimations::Model());
        anim->poseOnlyWhenDrawn = true;  // the limbs carry no collider
        auto* selfAnim = modelObj->AddComponent<Animator>();
        selfAnim->setRuntimeAnimatorController(TroopAnimations::MergePop());
        selfAnim->poseOnlyWhenDrawn = true;  // the pop squashes the model alone
        selfAnim->setEnabled(false);

        // The bar stands upright (its plane turned from the ground to face -y) above the head.
        GameObject* bar = s.CreateObject("WaterBar", root->transform());
        bar->transform()->setLocalPosition({0, 0, -(1.8f * size.modelScale + 0.25f)});
        bar->transform()->setLocalEulerAngles({-90, 0, 0});
        bar->transform()->setLocalScale({data->barScale, data->barScale, 1});
        GameObject* frame = s.CreateObject("WaterFrame", bar->transform());
        auto* frameSprite = frame->AddComponent<SpriteRenderer>();
        frameSprite->size = {size.waterWidth + 0.4f, 0.6f};
        frameSprite->color = data->barFrame;
        frameSprite->shape = SpriteShape::RoundedRect;
        frameSprite->cornerRadius = 0.02f;
        frameSprite->sortingOrder = 20;
        GameObject* water = s.CreateObject("Water", frame->transform());
        water->transform()->setLocalPosition({-size.waterWidth * 0.5f, 0, 0});
        auto* waterSprite = water->AddComponent<SpriteRenderer>();
        waterSprite->size = {size.waterWidth, 0.3f};
        waterSprite->pivot = {0, 0.5f};
        waterSprite->sortingOrder = 21;

        root->AddComponent<TroopColours>();

        // The visual variant sets a soft shadow on the walkway under every troop.
        if (PublisherSdk::Instance().PlayerCohort() == "Better_Visual") {
            GameObject* shadow = s.CreateObject("Shadow", root->transform());
            shadow->transform()->setLocalPosition({0.08f, 0.12f, 0});
            auto* soft = shadow->AddComponent<SpriteRenderer>();
            soft->shape = SpriteShape::Circle;
            soft->size = Vec2{1.05f, 0.85f} * size.modelScale;
            soft->color = Color{0.05f, 0.08f, 0.12f, 0.28f};
            soft->sortingOrder = -5;  // over the tiles, under every troop
        }

        troop->rot = rot->transform();
        troop->anim = anim;
        troop->selfAnim = selfAnim;
        troop->waterHealth = waterSprite;
        troop->meshRnd = renderer;
        troop->modelTrans = modelObj->transform();

        AccessoryModels::Rig rig;
        rig.head = head->transform();
        rig.headCenter = {0, kHeadCenterY, 0};
        rig.headRadius = kHeadRadius;
        rig.chest = hips->transform();
        rig.chestCenter = {0, kChestY, 0};
        rig.chestRadius = kBodyRadius;
        // A troop wears one set at most: it builds that one when it first puts it on.
        troop->buildAccessories = AccessoryModels::OnDemand(s, rig, palette, side);
        return root;
    }};
    // A troop that leaves the match is removed two seconds later (Troop::Retire); the
    // scene keeps its tree for the next troop of this template, made as new. The visual
    // cohort's troops carry a shadow the others lack.
    t.reuse = std::make_shared<int>(int(type));
    t.variant = [] { return PublisherSdk::Instance().PlayerCohort() == "Better_Visual" ? 1 : 0; };
    return t;
}

}  // namespace

namespace {
// Returns null when there is no content; the callers then fall back to the defaults of TroopData.
std::shared_ptr<const TroopData> CurrentData() {
    auto c = Content::CurrentOrDefault();
    return c ? c->troops : nullptr;
}
}  // namespace

std::array<Template, kTroopTypes> TroopTemplates::All() { return All(CurrentData()); }

std::array<Template, kTroopTypes> TroopTemplates::All(std::shared_ptr<const TroopData> data) {
    if (!data) data = std::make_shared<TroopData>();
    auto palette = std::make_shared<AccessoryModels::Palette>();
    // The ultimate troop is built as its tuned size (Large), as a template of its own.
    std::array<Template, kTroopTypes> out;
    for (int t = 0; t < kTroopTypes; ++t) out[size_t(t)] = Of(data, TunedSize(TroopType(t)), palette);
    return out;
}

GameObject* TroopTemplates::Preview(Scene& s, TroopType type, Transform* parent, MaterialPtr body,
                                    MaterialPtr others) {
    auto data = CurrentData();
    if (!data) data = std::make_shared<TroopData>();
    type = TunedSize(type);
    const TroopData::Size& size = data->Of(type);
    std::vector<MaterialPtr> materials = OwnMaterials(*data);
    if (body) materials[kBody] = std::move(body);
    if (others) materials[kOthers] = std::move(others);
    GameObject* modelObj = s.CreateObject("Model", parent);
    modelObj->transform()->setLocalEulerAngles({90, 0, 180});
    GameObject* mesh = s.CreateObject("Mesh", modelObj->transform());
    mesh->transform()->setLocalScale(Vec3::one() * size.modelScale);
    AddBones(s, mesh->transform());
    mesh->AddComponent<SkinnedMeshRenderer>(BuildModel(type, size.stripes), materials);
    auto* anim = mesh->AddComponent<Animator>();
    anim->setRuntimeAnimatorController(TroopAnimations::Model());
    anim->poseOnlyWhenDrawn = true;  // a preview's limbs carry no collider either
    return modelObj;
}

TroopShow* TroopTemplates::DressedPreview(Scene& s, TroopType type, Transform* parent, MaterialPtr body,
                                          MaterialPtr others, int order) {
    GameObject* model = Preview(s, type, parent, std::move(body), std::move(others));
    Transform* mesh = model->transform()->Find("Mesh");
    Transform* hips = mesh ? mesh->Find("Hips") : nullptr;
    Transform* head = hips ? hips->Find("Head") : nullptr;
    auto* show = model->AddComponent<TroopShow>();
    if (mesh)
        if (auto* r = mesh->gameObject()->GetComponent<SkinnedMeshRenderer>()) r->sortingOrder = order;
    if (!hips || !head) return show;
    AccessoryModels::Rig rig;
    rig.head = head;
    rig.headCenter = {0, kHeadCenterY, 0};
    rig.headRadius = kHeadRadius;
    rig.chest = hips;
    rig.chestCenter = {0, kChestY, 0};
    rig.chestRadius = kBodyRadius;
    rig.sortingOrder = order;
    // Front-end figures are never a side's: the side-coloured pieces wear the local blue.
    // A figure builds a set when it first shows it.
    thread_local const auto palette = std::make_shared<AccessoryModels::Palette>();
    const MaterialPtr side = palette->Get("Acc_Preview_Side", Look::kLocal);
    show->buildAccessories = AccessoryModels::OnDemand(s, rig, palette, side);
    return show;
}

Template TroopTemplates::MergeFX() {
    auto data = CurrentData();
    // The colour is copied when the template is made, so the function does not need the data
    // later.
    const Color ring = data ? data->mergeRing : TroopData{}.mergeRing;
    return Template{"MergeFX", [ring](Scene& s) {
        GameObject* root = s.CreateObject("MergeFX");
        auto* sprite = root->AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::Ring;
        sprite->ringThickness = 0.25f;
        sprite->color = ring;
        sprite->sortingOrder = 5;
        auto* fx = root->AddComponent<MergeEffect>();
        fx->ring = sprite;
        // The merge makes the next size: an arrow pops up over it.
        EffectsContent::SizeUpMarker(s, root->transform());
        return root;
    }};
}

// Builds the giant's merge effect from three flat sprites and hands them to UltimateEffect.
Template TroopTemplates::MergeFxUltimate() {
    return Template{"MergeFxUltimate", [](Scene& s) {
        // The giant's merge places this 2.6 above its feet (up is -z): the halo sits
        // around its head, the glow and the ring lie on the ground under it.
        GameObject* root = s.CreateObject("MergeFxUltimate");
        auto sprite = [&](const char* name, float z, SpriteShape shape, float size, int order) {
            GameObject* go = s.CreateObject(name, root->transform());
            // Positive z goes down from the head. With the feet 2.6 below, the glow at 2.55 lies
            // 0.05 above the ground and the ring at 2.5 lies 0.1 above it.
            go->transform()->setLocalPosition({0, 0, z});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->shape = shape;
            sr->size = {size, size};
            sr->sortingOrder = order;
            return sr;
        };
        auto* fx = root->AddComponent<UltimateEffect>();
        fx->glow = sprite("Glow", 2.55f, SpriteShape::Circle, 2.9f, 4);
        fx->outerRing = sprite("Ring", 2.5f, SpriteShape::Ring, 2.6f, 6);
        fx->outerRing->ringThickness = 0.12f;
        // Order 22 draws the halo over the water bar, which uses 20 and 21.
        fx->innerRing = sprite("Halo", 0, SpriteShape::Ring, 1.8f, 22);
        fx->innerRing->ringThickness = 0.14f;
        // Both sides' colours are stored, because the template does not know whose troops will
        // merge.
        fx->localColour = Color::Hex(Look::kLocal);
        fx->botColour = Color::Hex(Look::kBot);
        return root;
    }};
}

}  // namespace tp
