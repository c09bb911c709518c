// The giant: two friendly Large troops that merge become one Large troop that grows
// to 1.3 times its model size, weighs double and runs 2.5 times as fast for its show,
// glowing in its side's colour, then shrinks back to an ordinary Large troop. In the
// fever cohorts a second Large troop rides hidden inside the giant during the show
// and slides out behind it at the end to fight on by itself.
//
// Timeline of a giant, from the contact step that made it (60 frames a second):
//   0 s      made at the front troop's place, frozen with the lane pair (merge freeze)
//   0.1 s    grows for 0.15 s; double mass, 2.5 x speed, a success pulse
//   ~0.52 s  the merge freeze lets the lane pair go: the giant charges
//   +1.8 s   still big (1.4 s, then 0.4 s)
//   +0.5 s   shrinks back to its scale, its mass and its aura fades
//   +~0.5 s  (fever cohorts) the second troop slides out 1.02 behind it
//   end      mass and speed are exactly those it had before the show; the aura is hidden
#include <algorithm>
#include <cmath>
#include <string>

#include "match/GameManager.h"
#include "match/MatchPorts.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/render/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "troops/ForcedTestingParameters.h"
#include "troops/Troop.h"

namespace tp {

namespace {

constexpr float kGiantScale = 1.3f;
constexpr float kGrowTime = 0.15f;
constexpr float kShrinkTime = 0.5f;
constexpr float kSeparationTime = 0.25f;
constexpr float kSeparation = 1.02f;
constexpr float kMassBoost = 2.0f;
constexpr float kSpeedBoost = 2.5f;
constexpr float kSpeedBack = 0.4f;

bool FeverCohort() {
    const std::string cohort = PublisherSdk::Instance().PlayerCohort();
    return cohort == "Diff_Fever" || cohort == "DiffFev_EasierDiff";
}

/// The troop behind the handle while it is still in the match (not removed, not retired).
Troop* Live(const Ref<Troop>& t) {
    Troop* p = t.get();
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
}

Color Emission(Troop* t) {
    return t->meshRnd ? t->meshRnd->material()->GetColor("_EmissionColor") : Color::black();
}

void SetEmission(Troop* t, Color c) {
    if (t->meshRnd) t->meshRnd->material()->SetColor("_EmissionColor", c);
}

void AddModelScale(Troop* t, Vec3 delta) {
    if (t->modelTrans) t->modelTrans->setLocalScale(t->modelTrans->localScale() + delta);
}

float Mass(const Troop* t) { return t->_rigidbody2D ? t->_rigidbody2D->mass() : 0.0f; }

void SetMass(Troop* t, float m) {
    if (t->_rigidbody2D) t->_rigidbody2D->setMass(m);
}

/// Sits on the second troop while it rides hidden inside a giant. Should the giant
/// leave the match before its show ends (it fell into the water, it was pushed out),
/// its sequence stops with it: the rider then steps out where it stands and fights on,
/// instead of waiting hidden for ever.
class GiantRider : public Component {
public:
    Ref<Troop> giant;

    void Update() override {
        Troop* self = GetComponent<Troop>();
        if (!self || !self->separationOngoing) return;
        if (Live(giant)) return;
        self->StepOut();
        scene()->Destroy(this);
    }
};

}  // namespace

// ---- the merge that makes a giant ----------------------------------------------------------------

Troop* Troop::MergeUltimate(Vec3 pos, Troop* opponent) {
    GameManager* gm = GameManager::_instance;
    if (!gm) return nullptr;
    Scene* s = scene();
    SetColliderEnabled(false);
    const Vec3 at = opponent ? opponent->Position() : pos;
    const float z = Position().z;
    if (gm->MergeFX.valid()) {
        GameObject* burst = s->Instantiate(gm->MergeFX);
        burst->SetActive(true);
        burst->transform()->setPosition({at.x, at.y, z});
    }
    GameObject* aura = nullptr;
    if (gm->MergeFxUltimate.valid()) {
        aura = s->Instantiate(gm->MergeFxUltimate);
        aura->SetActive(true);
        aura->transform()->setPosition({at.x, at.y - 0.15f, z - 1.6f});
        aura->transform()->Translate({0, 0, -1});
    }

    Troop* giant = InstantiateMerged(TroopType::Large, pos);
    if (!giant) return nullptr;
    mergeOngoing = true;
    giant->SetupTroop(player, std::stoi(giant->gameObject()->name()));

    giant->Fire("Ultimate");
    giant->HandleMergeWorks(TroopType::Ultimate, opponent);
    giant->StartCoroutine(giant->HandleUltimateMerge(aura));
    return giant;
}

void Troop::HandleUltimateMerged(GameObject* mergedFX) { StartCoroutine(HandleUltimateMerge(mergedFX)); }

void Troop::HideModel(bool hidden) {
    if (!meshRnd) return;
    meshRnd->setEnabled(!hidden);
    // The renderer's parent carries the body's extras (accessories) as its second child.
    Transform* holder = meshRnd->transform()->parent();
    if (holder && holder->childCount() > 1) holder->GetChild(1)->gameObject()->SetActive(!hidden);
}

void Troop::StepOut() {
    HideModel(false);
    canEnableAccessories = true;
    if (_rigidbody2D) _rigidbody2D->setIsKinematic(false);
    SetColliderEnabled(true);
    separationOngoing = false;
}

// ---- the giant's show ------------------------------------------------------------------------------

Task Troop::RideAlong(Ref<Troop> rider, float seconds) {
    float left = seconds;
    do {  // the first frame always rides
        if (Troop* t = Live(rider)) t->transform()->setPosition(Position());
        co_await EndOfFrame{};
        left -= Time::deltaTime();
    } while (left > 0);
}

Task Troop::HandleUltimateMerge(GameObject* mergedFX) {
    Ref<GameObject> fx = mergedFX;
    Ref<Troop> second;
    Ref<GiantRider> rider;

    // 1. The fever cohorts' extra Large troop rides hidden inside the giant.
    if (FeverCohort()) {
        mergeBlocked = true;
        const Template& tmpl = GameManager::GetTroopTemplate(TroopType::Large);
        GameObject* go = tmpl.valid() ? scene()->Instantiate(tmpl, Position(), {0, 0, 0}) : nullptr;
        if (Troop* t = go ? go->GetComponent<Troop>() : nullptr) {
            t->SetColliderEnabled(false);
            t->canEnableAccessories = false;
            t->HideModel(true);
            t->Fire("HandlePushSame");
            Log::Error("************ Ultimate merging last animation: " + lastAnimTrigger);
            t->separationOngoing = true;
            if (t->_rigidbody2D) t->_rigidbody2D->setIsKinematic(true);
            t->createdFromMerge = true;
            t->myLane = myLane;
            mergeOngoing = true;
            go->setName(gameObject()->name());
            if (GameManager* gm = GameManager::_instance) t->myAILevel = gm->getAILevel(TroopType::Large);
            t->SetupTroop(player, troopId);
            if (!ForcedTestingParameters::UltimateLargeMergeAllowed()) t->mergeBlocked = true;
            second = t;
            rider = go->AddComponent<GiantRider>();
            rider->giant = this;
        }
    }
    // 2, 3.
    if (Troop* t = Live(second); t && modelTrans) t->transform()->setLocalScale(modelTrans->localScale());
    if (GameObject* e = fx.get()) e->transform()->SetParent(transform());

    // 4 to 7. A moment after the merge the giant swells, twice as heavy and fast.
    float remaining = kGrowTime;
    Vec3 sizeStep = Vec3::one() * kGiantScale - (modelTrans ? modelTrans->localScale() : Vec3::one());
    co_await Wait{0.1f};
    if (Troop* t = Live(second)) t->HideModel(true);
    const float initialMass = Mass(this);
    const float speedBefore = speed;
    SetMass(this, initialMass * kMassBoost);
    speed *= kSpeedBoost;
    Port<HapticPort>().SucessHaptic();

    // 8. Grow; the last frame may overshoot a little.
    while (remaining > 0) {
        const Vec3 d = sizeStep * (Time::deltaTime() / kGrowTime);
        AddModelScale(this, d);
        if (Troop* t = Live(second)) {
            AddModelScale(t, d);
            t->transform()->setPosition(Position());
        }
        co_await EndOfFrame{};
        remaining -= Time::deltaTime();
    }
    // 9, 10. Big until the merge freeze lets the lane pair go.
    if (Troop* t = Live(second)) t->Fire(lastAnimTrigger);
    while (mergeOngoing) co_await NextFrame{};

    // 11. The charge: the hidden troop rides along.
    co_await RideAlong(second, 1.4f);

    // 12, 13.
    if (Troop* t = Live(second)) t->Fire(lastAnimTrigger);
    sizeStep = Vec3::one() - (modelTrans ? modelTrans->localScale() : Vec3::one());
    remaining = kShrinkTime;
    const float effectHeight = fx ? fx->transform()->position().z : 0.0f;
    const float massStep = initialMass - Mass(this);
    const Color baseColour = Emission(this);
    SetEmission(this, baseColour);
    if (Troop* t = Live(second)) SetEmission(t, baseColour);
    co_await RideAlong(second, 0.4f);

    // 14. The hidden troop shows itself as the giant shrinks.
    const float offset = IsLocal() ? kSeparation : -kSeparation;
    float frameCounter = 0;
    if (Troop* t = Live(second)) {
        t->HideModel(false);
        t->canEnableAccessories = true;
        t->Fire("HandlePushSame");
    }
    // 15. Shrink back: scale, weight (never below its own) and the aura.
    while (remaining > 0) {
        const float k = Time::deltaTime() / kShrinkTime;
        AddModelScale(this, sizeStep * k);
        if (Troop* t = Live(second)) {
            AddModelScale(t, sizeStep * k);
            t->transform()->setPosition(Position());
        }
        if (Mass(this) > initialMass) SetMass(this, std::max(initialMass, Mass(this) + massStep * k));
        if (GameObject* e = fx.get()) {
            Transform* et = e->transform();
            et->setLocalScale(et->localScale() + sizeStep * (2 * k));
            const Vec3 p = et->position();
            et->setPosition({p.x, p.y, effectHeight});
        }
        co_await EndOfFrame{};
        remaining -= Time::deltaTime();
    }

    // 16, 17. The second troop slides out behind the giant, both fading from white.
    if (Live(second)) {
        remaining = kSeparationTime;
        Color shown = Color::white();
        SetEmission(this, shown);
        SetEmission(Live(second), shown);
        for (;;) {
            const float dt = Time::deltaTime();
            shown = {std::max(0.0f, shown.r - dt), std::max(0.0f, shown.g - dt), std::max(0.0f, shown.b - dt), shown.a};
            SetEmission(this, shown);
            Troop* t = Live(second);
            if (!t) break;
            const Vec3 at = Position();
            if (std::fabs(t->Position().y - at.y) > 1.0f) {
                t->transform()->setPosition(at - Vec3{0, offset, 0});
                break;
            }
            t->transform()->setPosition(at - Vec3{0, frameCounter * 0.5f * offset * dt / kSeparationTime, 0});
            SetEmission(t, shown);
            remaining -= dt;
            co_await EndOfFrame{};
            frameCounter += 1;
        }
    }

    // 18. Back to an ordinary Large troop.
    if (GiantRider* r = rider.get()) scene()->Destroy(r);
    if (Troop* t = Live(second)) {
        t->StepOut();
        SetEmission(t, baseColour);
    }
    SetEmission(this, baseColour);
    if (GameObject* e = fx.get()) e->SetActive(false);
    SetMass(this, initialMass);
    // x 0.4 undoes x 2.5; in floats the product can miss the old speed by a hair, so
    // the old value comes back exactly unless something else changed the speed meanwhile.
    speed = speed == speedBefore * kSpeedBoost ? speedBefore : speed * kSpeedBack;
}

}  // namespace tp
