/*
 * Takes a side's row of slots through the match. Awake collects the slots and their rest
 * positions; after that, events drive the row: a new troop sequence gives the slots their sizes,
 * and the RUNNING state starts their recharges. Both rows hear the same player events, so the
 * player handlers drop those of the other side. The static calls find the rows by searching the
 * current scene, and one shared port object passes the match's requests on to them.
 */
#include "deployment/TroopQueueUI.h"

#include <algorithm>

#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "match/MatchPorts.h"
#include "deployment/DeploymentPorts.h"
#include "deployment/TroopQueueItem.h"
#include "deployment/TroopShow.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "troops/Troop.h"

namespace tp {
namespace {

void ActivatePlacementObjects() {
    Scene* scene = Scene::Current();
    if (!scene) return;
    for (TroopQueueItem* slot : scene->FindObjectsOfType<TroopQueueItem>())
        if (slot->MyPlacementObj) slot->MyPlacementObj->SetActive(true);
}

// What the match asks of the queue displays; stateless, so one serves every scene.
struct QueueDisplays final : QueuePort {
    // The tp:: qualifier picks the free function above; the bare name would find this override,
    // which would then call itself without end.
    void ActivatePlacementObjects() override { tp::ActivatePlacementObjects(); }
    void MakeAICooldownFaster(Troop* tr) override { TroopQueueUI::MakeAICooldownFaster(tr); }
    void ShowQueueAccessories() override { TroopQueueUI::ShowQueueAccessories(); }
};
QueueDisplays g_displays;

}  // namespace

void TroopQueueUI::Awake() {
    // Fills troopQueueItems, so it has to run before the loop that marks each slot's side.
    GetPositions();
    for (TroopQueueItem* slot : troopQueueItems) slot->isLocalPlayer = isLocal;
}

void TroopQueueUI::OnEnable() {
    stateToken_ = GameManager::OnGameStateChanged.Subscribe(
        [this](GameState s) { GameManager_OnGameStateChanged(s); });
    sequenceToken_ = Player::OnTroopSequenceCreated.Subscribe(
        [this](Player* p) { Player_OnTroopSequenceCreated(p); });
    indexToken_ = Player::OnCurrentTroopSelectionIndexChanged.Subscribe(
        [this](Player* p, int index) { Player_OnCurrentTroopSelectionIndexChanged(p, index); });
    // The displays serve as one: the first enabled fills the port, the last disabled
    // empties it.
    if (!PortFilled<QueuePort>()) FillPort<QueuePort>(&g_displays);
}

void TroopQueueUI::OnDisable() {
    GameManager::OnGameStateChanged.Unsubscribe(stateToken_);
    Player::OnTroopSequenceCreated.Unsubscribe(sequenceToken_);
    Player::OnCurrentTroopSelectionIndexChanged.Unsubscribe(indexToken_);
    // This display is skipped, so its own enabled state during the call does not matter; one other
    // enabled display keeps the port filled.
    for (TroopQueueUI* other : scene()->FindObjectsOfType<TroopQueueUI>())
        if (other != this && other->enabled()) return;
    EmptyPort<QueuePort>(&g_displays);
}

void TroopQueueUI::Start() {
    const int level = LevelManager_Game::GetCurrentLevel();
    if (level == 0 || level == 1) RemoveLastSlot();
}

void TroopQueueUI::RemoveLastSlot() {
    if (troopQueueItems.empty()) return;
    TroopQueueItem* last = troopQueueItems.back();
    for (GameObject* icon : last->Icons())
        if (icon) icon->SetActive(false);
    // PopulateTroopQueueItems collects active children only, so switching the slot off keeps a
    // later re-read from bringing it back.
    last->gameObject()->SetActive(false);
    troopQueueItems.pop_back();
    if (!positions.empty()) positions.pop_back();
    scene()->Destroy(last->gameObject());
}

void TroopQueueUI::PopulateTroopQueueItems() {
    troopQueueItems = gameObject()->GetComponentsInChildren<TroopQueueItem>();
}

void TroopQueueUI::GetPositions() {
    PopulateTroopQueueItems();
    // Rows are authored with a position per slot; a short list grows rather than fail.
    if (positions.size() < troopQueueItems.size()) positions.resize(troopQueueItems.size());
    for (size_t i = 0; i < troopQueueItems.size(); ++i) positions[i] = troopQueueItems[i]->transform()->position();
}

void TroopQueueUI::SetPositions() {
    PopulateTroopQueueItems();
    for (size_t i = 0; i < troopQueueItems.size() && i < positions.size(); ++i)
        troopQueueItems[i]->transform()->setPosition(positions[i]);
}

void TroopQueueUI::AssignAccessoriesMat(const std::string& _name, const std::vector<MaterialPtr>& allMats) {
    // An existing entry is left alone. TroopShow::Record greys a mesh right after storing its
    // materials, so a second recording of the same mesh would otherwise replace the colours with
    // grey.
    accessoriesMat.try_emplace(_name, allMats);
}

const std::vector<MaterialPtr>& TroopQueueUI::GetAccessoriesMat(const std::string& _name) const {
    static const std::vector<MaterialPtr> kNone;
    auto it = accessoriesMat.find(_name);
    return it == accessoriesMat.end() ? kNone : it->second;
}

// Slots A, B, C become B, C, A. The rest positions keep their order, so a following SetPositions
// moves B to A's old place and A to C's.
void TroopQueueUI::Rearrange() {
    if (!troopQueueItems.empty()) troopQueueItems.front()->transform()->SetAsLastSibling();
    PopulateTroopQueueItems();
}

void TroopQueueUI::Player_OnTroopSequenceCreated(Player* player) {
    if (!player || player->IsLocalPlayer != isLocal) return;
    StartCoroutine(SetUpIcons());
}

// Polls once a frame until the deployment screen is ready and reads the sequence only then, so the
// slots get it as it stands at that moment. The shorter of row and sequence limits how many slots
// are filled.
Task TroopQueueUI::SetUpIcons() {
    while (!Port<DeploymentScreenPort>().ReadyToStart()) co_await NextFrame{};
    Log::Debug("Setting up icons");
    Player* side = isLocal ? GameManager::LocalPlayer() : GameManager::RemotePlayer();
    if (side) {
        const std::vector<TroopType>& sequence = side->TroopSequence();
        for (size_t k = 0; k < troopQueueItems.size() && k < sequence.size(); ++k)
            troopQueueItems[k]->SetTroopType(sequence[k], false);
    }
    co_await NextFrame{};
}

void TroopQueueUI::GameManager_OnGameStateChanged(GameState gameState) {
    if (gameState != GameState::RUNNING) return;
    // A row recharges at most its first three slots.
    const size_t n = std::min<size_t>(troopQueueItems.size(), 3);
    // With four slots, those at 0, 1 and 2 start and the one at 3 is left alone; with two, both
    // start.
    for (size_t i = 0; i < n; ++i) troopQueueItems[i]->RechargeAnimation();
}

void TroopQueueUI::Player_OnCurrentTroopSelectionIndexChanged(Player* player, int index) {
    if (!player || player->IsLocalPlayer != isLocal) return;
    const int lanes = GameManager::_instance ? GameManager::_instance->LaneCount : 0;
    Log::Debug("TroopType index for generating in +2: " + std::to_string(index + lanes));
}

// Dresses all three size models, not just the visible one, so a slot that changes size already
// wears the set.
void TroopQueueUI::ShowAccessories(AccessoriesType id) {
    for (TroopQueueItem* slot : troopQueueItems)
        for (GameObject* icon : slot->Icons())
            if (auto* show = icon ? icon->GetComponent<TroopShow>() : nullptr) show->EnableAccessories(id);
}

void TroopQueueUI::ShowQueueAccessories() {
    GameManager* gm = GameManager::_instance;
    Scene* scene = Scene::Current();
    if (!gm || !scene) return;
    for (TroopQueueUI* display : scene->FindObjectsOfType<TroopQueueUI>())
        display->ShowAccessories(display->isLocal ? gm->AccessoriesSelectedID : gm->AIRandomAccessories);
}

// Serves only the first bot row found; if that row is empty, nothing happens. A null troop still
// sets the speed factor to 3 but clears both the remembered troop and the lane.
void TroopQueueUI::MakeAICooldownFaster(Troop* tr) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    for (TroopQueueUI* display : scene->FindObjectsOfType<TroopQueueUI>()) {
        if (display->isLocal) continue;
        if (display->troopQueueItems.empty()) return;
        TroopQueueItem* first = display->troopQueueItems.front();
        first->fasterSpeedMultiplier = 3;
        first->coolDownFasterRequested = tr;
        first->coolDownFasterLane = tr ? tr->myLane : nullptr;
        return;
    }
}

}  // namespace tp
