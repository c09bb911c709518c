// The queue previews' accessories: grey from 0.4 s after they first run, coloured while
// their slot is charged, grey while it recharges, in the colours their row recorded.
#include "content/AccessoryModels.h"
#include "core/GameSettings.h"
#include "deployment/TroopShow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Random.h"
#include "tests/fixtures/QueueWorld.h"
#include "troops/Troop.h"

namespace tp::test {
namespace {

TroopShow& Preview(TroopQueueItem& slot) { return *slot.ShownIcon()->GetComponent<TroopShow>(); }

/// The mesh of the first piece of the set the preview shows.
MeshRenderer& ShownPiece(TroopShow& show) {
    for (const TroopShow::Accessories& set : show.allAccessories)
        if (set.ID == show.ShownAccessories()) return *set.allObjects.at(0)->GetComponent<MeshRenderer>();
    throw std::runtime_error("the preview shows no set");
}

/// Presses play, so the rows give their slots sizes and show the models.
void AskToStart(QueueWorld& w) {
    w.Seconds(0.5);
    GameplayUI::_instance->OnPlayButtonClicked();
}

/// Level 2 loaded and play pressed until the local row's second slot shows its model:
/// the row, the slot and the model's preview (null if it never showed).
struct SecondSlot {
    TroopQueueUI& row;
    TroopQueueItem& slot;
    TroopShow* show;
};
SecondSlot LoadAndShowSecondSlot(QueueWorld& w) {
    w.Load(2);
    TroopQueueItem& slot = w.Slot(true, 1);
    AskToStart(w);
    const bool shown = w.Until([&] { return slot.ShownIcon() != nullptr; });
    return {w.Display(true), slot, shown ? &Preview(slot) : nullptr};
}

bool AllAre(const MeshRenderer& mesh, const MaterialPtr& m) {
    for (const MaterialPtr& x : mesh.sharedMaterials())
        if (x != m) return false;
    return true;
}

TEST(TroopShowTest, APreviewGoesGreyAfterItsFirstRunAndShowsItsColoursWhileCharged) {
    QueueWorld w;
    GameSettings::SetRewardInfo(R"({"allRewards":[{"ID":2,"Progress":1.0,"Unlocked":true,"Selected":true}]})");
    const SecondSlot s = LoadAndShowSecondSlot(w);
    ASSERT_NE(s.show, nullptr);
    TroopQueueUI& row = s.row;
    TroopQueueItem& second = s.slot;
    TroopShow& show = *s.show;
    EXPECT_EQ(show.ShownAccessories(), AccessoriesType::Gentle);
    MeshRenderer& hat = ShownPiece(show);
    const std::vector<MaterialPtr> own = hat.sharedMaterials();
    const MaterialPtr grey = row.defaultMat.at(0);

    w.Seconds(0.3);
    EXPECT_FALSE(show.colorAssigned);
    EXPECT_EQ(hat.sharedMaterials(), own);
    w.Seconds(0.15);
    EXPECT_TRUE(show.colorAssigned);
    EXPECT_TRUE(AllAre(hat, grey));
    EXPECT_EQ(row.GetAccessoriesMat("Gentle_TopHat"), own);

    // Grey until its slot's first charge, then coloured; grey again after a drop.
    w.UntilRunning();
    EXPECT_FALSE(second.fillDone);
    EXPECT_TRUE(AllAre(hat, grey));
    ASSERT_TRUE(w.Until([&] { return second.fillDone; }, 60 * 10));
    EXPECT_EQ(hat.sharedMaterials(), own);
    second.RechargeAnimation();
    w.Frames(2);
    EXPECT_TRUE(AllAre(hat, grey));
}

// The bot's row wears the set drawn for the bot's side at the match's start.
TEST(TroopShowTest, TheBotsRowWearsTheSetDrawnForTheMatch) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        QueueWorld w;
        w.Load(4);
        Random::InitState(seed);
        AskToStart(w);
        ASSERT_TRUE(w.Until([&] { return w.Slot(false, 0).ShownIcon() != nullptr; }));
        const AccessoriesType drawn = w.gm().AIRandomAccessories;
        if (drawn == AccessoriesType::Default) continue;
        EXPECT_EQ(Preview(w.Slot(false, 0)).ShownAccessories(), drawn) << seed;
        EXPECT_EQ(Preview(w.Slot(true, 0)).ShownAccessories(), w.gm().AccessoriesSelectedID) << seed;
        return;
    }
    FAIL() << "no seed drew a set other than the default";
}

// A set first shown after the preview's first run is built then, recorded and greyed as
// the first run did with the others, and takes its recorded colours when charged.
TEST(TroopShowTest, ASetFirstShownAfterTheFirstRunIsRecordedAndGreyedAsTheOthers) {
    QueueWorld w;
    const SecondSlot s = LoadAndShowSecondSlot(w);
    ASSERT_NE(s.show, nullptr);
    TroopQueueUI& row = s.row;
    TroopQueueItem& second = s.slot;
    TroopShow& show = *s.show;
    ASSERT_TRUE(w.Until([&] { return show.colorAssigned; }));
    ASSERT_EQ(row.GetAccessoriesMat("Cowboy_Hat").size(), 0u);  // not built yet
    show.EnableAccessories(AccessoriesType::Cowboy);
    MeshRenderer& hat = ShownPiece(show);
    ASSERT_EQ(hat.gameObject()->name(), "Cowboy_Hat");
    const std::vector<MaterialPtr> recorded = row.GetAccessoriesMat("Cowboy_Hat");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0]->name, "Acc_Cowboy_Felt");
    EXPECT_TRUE(AllAre(hat, row.defaultMat.at(0)));
    w.UntilRunning();
    ASSERT_TRUE(w.Until([&] { return second.fillDone; }, 60 * 10));
    EXPECT_EQ(hat.sharedMaterials(), recorded);
}

/// Every own material of the pieces of every set on `sets`, and of their direct children.
template <class Sets>
std::vector<MaterialPtr> PieceMaterials(const Sets& sets) {
    std::vector<MaterialPtr> out;
    for (const auto& set : sets)
        for (GameObject* piece : set.allObjects) {
            std::vector<GameObject*> meshes{piece};
            for (Transform* child : piece->transform()->children()) meshes.push_back(child->gameObject());
            for (GameObject* m : meshes)
                if (auto* r = m->GetComponent<MeshRenderer>())
                    for (const MaterialPtr& mat : r->sharedMaterials())
                        if (mat->name.rfind("Acc_", 0) == 0) out.push_back(mat);
        }
    return out;
}

TEST(TroopShowTest, TheImprovedCohortRecordsTheRicherColoursAndPreviewsShareTheFirstRecorded) {
    QueueWorld w;
    w.sdk().script().cohort = "Better_Visual";
    w.Load(2);
    TroopQueueUI& row = w.Display(false);
    AskToStart(w);
    ASSERT_TRUE(w.Until([&] { return w.Slot(false, 2).ShownIcon() != nullptr; }));
    w.gm().AIRandomAccessories = AccessoriesType::Pilot;
    row.ShowAccessories(AccessoriesType::Pilot);
    TroopShow& first = Preview(w.Slot(false, 0));
    TroopShow& third = Preview(w.Slot(false, 2));
    MeshRenderer& cap = ShownPiece(first);
    auto* goggles = cap.transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    const MaterialPtr leather = cap.sharedMaterials().at(0), frame = goggles->sharedMaterials().at(0);
    // Every set's own materials have a richer twin; metal and glass also gleam. (The
    // preview builds every set when asked for them all, before its first run.)
    ASSERT_FALSE(first.colorAssigned);
    for (AccessoriesType id : AccessoryModels::Sets()) ASSERT_NE(first.AccessorySet(id), nullptr);
    EXPECT_EQ(first.ShownAccessories(), AccessoriesType::Pilot);
    const std::vector<MaterialPtr> own = PieceMaterials(first.allAccessories);
    ASSERT_GT(own.size(), 30u);
    for (const MaterialPtr& m : own) {
        SCOPED_TRACE(m->name);
        const MaterialPtr better = w.gm().GetBetterVisualMaterial(m);
        EXPECT_EQ(better->name, m->name + "_BV");
    }
    const MaterialPtr richLeather = w.gm().GetBetterVisualMaterial(leather);
    const MaterialPtr richFrame = w.gm().GetBetterVisualMaterial(frame);
    EXPECT_NE(richLeather->color, leather->color);
    EXPECT_NE(richFrame->emission(), Color::black());
    // A piece of the same name on a later preview that looks different: the row keeps
    // the first preview's colours for both.
    ShownPiece(third).setSharedMaterials({Material::Create("Odd")});

    ASSERT_TRUE(w.Until([&] { return first.colorAssigned && third.colorAssigned; }));
    EXPECT_EQ(row.GetAccessoriesMat("Pilot_Cap").at(0), richLeather);
    EXPECT_EQ(row.GetAccessoriesMat("Pilot_Goggles").at(0), richFrame);
    EXPECT_EQ(cap.sharedMaterials().at(0), w.gm().GetBetterVisualMaterial(row.defaultMat.at(0)));

    w.UntilRunning();
    // Once the bot's third slot has charged (and until it deploys), its preview wears
    // the colours the first preview recorded.
    EXPECT_TRUE(w.Until([&] { return ShownPiece(third).sharedMaterials() == row.GetAccessoriesMat("Pilot_Cap"); },
                        60 * 10));

    // A deployed troop of the cohort wears the richer pieces too, child pieces included.
    Player& bot = *w.gm().remotePlayer;
    Troop* troop = bot.CreateTroopRPC(bot.allLanes[0]->LaneId(), bot.allLanes[0], TroopType::Small, 0, false);
    w.Frames(2);
    ASSERT_EQ(troop->WornAccessories(), AccessoriesType::Pilot);
    int pilots = 0;
    for (const MaterialPtr& m : PieceMaterials(troop->allAccessories))
        if (m->name.find("Pilot") != std::string::npos) {
            ++pilots;
            EXPECT_NE(m->name.find("_BV"), std::string::npos) << m->name;
        }
    EXPECT_EQ(pilots, 5);  // leather, the goggles' frame, glass and strap, the scarf
}

}  // namespace
}  // namespace tp::test
