// The first-merge pop-ups.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void BuildMergePopups(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    Transform* root = ctx.root;
    // First-merge pop-ups stop time: nothing may cover them.
    auto popup = [&](const std::string& name, const std::string& caption, const std::string& body, Button*& close) {
        Image* dim = ui.Cover(name, root, Color{0, 0, 0, 0.55f});
        Image* card = ui.Panel("Card", dim->transform(), {0.5f, 0.5f}, {0, 80}, {880, 640}, kPanel);
        ui.Label("Caption", card->transform(), {0.5f, 1}, {0, -100}, {800, 110}, caption, kHeadline, kGold,
                 FontStyle::Bold);
        ui.Label("Body", card->transform(), {0.5f, 0.5f}, {0, 20}, {780, 200}, body, kBody);
        close = ui.MakeButton("OK", card->transform(), {0.5f, 0}, {0, 110}, {360, 130}, "OK", true);
        Hide(dim);
        return dim->gameObject();
    };
    g.SmallMergePopup = popup("SmallMergePopup", "MERGE!", "Two Small troops in a row make one Medium troop.",
                              fe.closeSmallMerge);
    g.MediumMergePopup = popup("MediumMergePopup", "MERGE!", "Two Medium troops in a row make one Large troop.",
                               fe.closeMediumMerge);
    g.SmallToLargeMergePopup = popup("SmallToLargeMergePopup", "GIANT!", "Two Large troops make a giant for a while.",
                                     fe.closeSmallToLargeMerge);
}

}  // namespace tp::screens
