/*
 * Carries a troop model through press, drag and release, and dresses it once at first run. The
 * press checks the slot's charge and stores the pointer's world point, each drag step moves the
 * model by the change since the last point, and the release hands the slot's troop size to the
 * touched lane and restarts the slot's recharge. A release that gets as far as the lane check puts
 * the model back at the local position captured at first run, whether or not it deployed.
 */
#include "deployment/ModelMaterialMapping.h"

#include <cmath>
#include <tuple>

#include "core/GameSounds.h"
#include "battlefield/Lane.h"
#include "match/GameManager.h"
#include "deployment/GridManager.h"
#include "deployment/TroopQueueItem.h"
#include "match/MatchPorts.h"
#include "deployment/DeploymentPorts.h"
#include "platform/runtime/Ports.h"
#include "platform/publisher/PublisherSdk.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// With no game manager the state reads as waiting for players, so a release then deploys nothing.
GameState CurrentState() {
    return GameManager::_instance ? GameManager::GameState() : GameState::WAITING_FOR_PLAYERS;
}

}  // namespace

void ModelMaterialMapping::Awake() {
    // `Invoke` in the press handler finds its target by this string, so the two spellings must
    // stay identical.
    RegisterMethod("DisableSPinWheel", [this] { DisableSPinWheel(); });
    RegisterMethod("PlayHaptic", [this] { PlayHaptic(); });
}

void ModelMaterialMapping::Start() { StartCoroutine(FirstRun()); }

Task ModelMaterialMapping::FirstRun() {
    tqi = GetComponentInParent<TroopQueueItem>();
    // This is the slot position a release returns to, so it has to be captured before any drag
    // moves the model.
    initialLocalPos = transform()->localPosition();
    // A deployed troop's object name begins with its side id.
    if (GetComponentInParent<Troop>()) {
        const std::string& root = transform()->root()->gameObject()->name();
        if (!root.empty() && root[0] == '1') isPlayer = true;
    }
    MaterialPtr body, others;
    GameManager* gm = GameManager::_instance;
    if (gm) {
        // A queue model of the giant wears the Small colours.
        std::tie(body, others) =
            gm->SideMaterials(troopType == TroopType::Ultimate ? TroopType::Small : troopType, isPlayer);
        if (PublisherSdk::Instance().PlayerCohort() == "Better_Visual") {
            body = gm->GetBetterVisualMaterial(body);
            others = gm->GetBetterVisualMaterial(others);
        }
    }
    // A model right under a queue slot keeps its own look; the slot colours it.
    Transform* parent = transform()->parent();
    // Only the direct parent is tested here, whereas `tqi` above may come from any ancestor.
    const bool inSlot = parent && parent->gameObject()->GetComponent<TroopQueueItem>();
    if (!inSlot) {
        for (SkinnedMeshRenderer* r : allBody)
            if (r && body) r->setMaterial(body);
        for (SkinnedMeshRenderer* r : allOthers)
            if (r && others) r->setMaterial(others);
    }
    co_await EndOfFrame{};
}

void ModelMaterialMapping::OnEnable() {
    if (!item) return;
    item->gameObject()->SetActive(true);
    item->setMaterials(itemGreyMat);
}

void ModelMaterialMapping::MakeItemColorful(bool status) {
    if (item) item->setMaterials(status ? itemColoredMat : itemGreyMat);
}

Vec3 ModelMaterialMapping::PointerWorldPoint() const {
    Camera* cam = Camera::main();
    if (!cam) return lastScrnToWorldPos;
    const Vec3 mouse = Input::mousePosition();
    // At a depth equal to the camera's own z: behind the camera, so the point moves
    // against the pointer and the drag step negates its change.
    return cam->ScreenToWorldPoint({mouse.x, mouse.y, cam->transform()->position().z});
}

Vec3 ModelMaterialMapping::FingerFor(Vec3 finger, Vec3 modelPos, Vec3 target) {
    Camera* cam = Camera::main();
    const float depth = cam->transform()->position().z;
    auto world = [&](Vec3 s) { return cam->ScreenToWorldPoint({s.x, s.y, depth}); };
    // The model moves by minus the change of `world` (see PointerWorldPoint); solve for the finger.
    const Vec3 p0 = world(finger);
    // `jx` and `jy` are the world changes for one pixel right and one pixel up; they form a 2x2
    // system solved by Cramer's rule. If a pixel changes `world` by -0.01 on its own axis, `det`
    // is 0.0001, and a target 1 unit to the right gives `wx` = -1 and a finger move of 0.01 /
    // 0.0001 = 100 pixels right.
    const Vec3 jx = world(finger + Vec3{1, 0, 0}) - p0;
    const Vec3 jy = world(finger + Vec3{0, 1, 0}) - p0;
    const float wx = -(target.x - modelPos.x), wy = -(target.y - modelPos.y);
    const float det = jx.x * jy.y - jy.x * jx.y;
    // A determinant near zero means the finger cannot steer both axes, and dividing by it would
    // send the finger far away.
    if (std::abs(det) < 1e-9f) return finger;
    return finger + Vec3{(wx * jy.y - jy.x * wy) / det, (jx.x * wy - wx * jx.y) / det, 0};
}

void ModelMaterialMapping::MOnMouseDown() {
    if (Time::timeScale() == 0) return;
    Log::Debug("ModelMaterial MouseDOwn: " + gameObject()->name() + " : " + (tqi ? "True" : "False"));
    // A press on a slot still recharging, or after the match ended, also cancels an earlier pick,
    // so the drag and release that follow do nothing.
    if (CurrentState() == GameState::GAME_OVER || !tqi || !tqi->fillDone) {
        canBePicked = false;
        return;
    }
    canBePicked = isPlayer;
    // The first drag step measures from this point; a stale one would make the model jump by the
    // distance between two presses.
    lastScrnToWorldPos = PointerWorldPoint();
    if (canBePicked) {
        GameSounds::Play(GameSound::PickUp);
        Port<DeploymentScreenPort>().OffSpinWheel();
        Invoke("DisableSPinWheel", 1.0f);
    }
    if (isPlayer) LightHaptic();
}

void ModelMaterialMapping::MOnMouseDrag(Vec3) {
    if (Time::timeScale() == 0 || !canBePicked) return;
    const Vec3 p = PointerWorldPoint();
    const Vec3 delta = p - lastScrnToWorldPos;
    // Moving by the change, not to the pointer itself, keeps the spot where the model was grabbed
    // under the finger.
    Vec3 pos = transform()->position() - Vec3{delta.x, delta.y, 0};
    if (GridManager::Instance) pos.z = GridManager::Instance->AdditionalOffsetWhilePick.z;
    transform()->setPosition(pos);
    lastScrnToWorldPos = p;
}

void ModelMaterialMapping::MOnMouseUp() {
    // With time stopped the model only goes home: nothing deploys and the slot keeps its charge.
    if (Time::timeScale() == 0) {
        transform()->setLocalPosition(initialLocalPos);
        return;
    }
    GameManager* gm = GameManager::_instance;
    // The tutorial freeze ends with the player's release, picked or not.
    if (gm && CurrentState() == GameState::PAUSE) gm->ResumeGame();
    // The state is read again here because `ResumeGame` above may have just changed it.
    if (!canBePicked || CurrentState() != GameState::RUNNING) return;
    if (touchedLane && tqi) {
        // `TroopQueueItem` reads this count: the bot waits for the first drop on level 0, and a
        // count of exactly 1 shortens its reaction.
        if (gm) ++gm->charPlayerCount;
        touchedLane->ModelCollidedWithLane(tqi->myTroop);
        GameSounds::Play(GameSound::Drop);
        // A local slot's recharge sequence ends once it is charged, so each deployment has to
        // start a new one.
        tqi->RechargeAnimation();
        // The model lands back in its slot; its authored "Drop" animation gives the
        // drop its pulse.
        if (auto* anim = GetComponent<Animator>()) anim->SetTrigger("Drop");
    }
    transform()->setLocalPosition(initialLocalPos);
    if (isPlayer) LightHaptic();
}

void ModelMaterialMapping::DisableSPinWheel() {
    Port<DeploymentScreenPort>().DisableSpinWheel();
}

void ModelMaterialMapping::PlayHaptic() {
    Port<HapticPort>().MediumHapticCalled();
}

void ModelMaterialMapping::LightHaptic() {
    Port<HapticPort>().LightHapticCalled();
}

}  // namespace tp
