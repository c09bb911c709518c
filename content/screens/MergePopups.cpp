// The first-merge pop-ups.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/MergePopup.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

// Builds three full-screen pop-ups for first merges, each a dark cover with a card holding a
// caption, a body text and an OK button. One local helper makes them all, so they share the same
// layout boxes and differ only in name and wording. The helper returns the cover for g and writes
// the button through a reference into the matching fe field, where other code can wire it. Each
// pop-up carries a MergePopup component and starts hidden.
void BuildMergePopups(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& fe = ctx.fe;
    auto& g = ctx.g;
    auto& root = ctx.root;
    auto& B = ctx.B;
    auto& T = ctx.T;
    // First-merge pop-ups stop time: nothing may cover them.
    auto popup = [&](const std::string& name, const std::string& caption, const std::string& body, Button*& close) {
        Image* dim = ui.Cover(name, root, kDeepShade);
        Image* card = ui.Panel("Card", dim->transform(), B("popups.Card"), kPanel);
        ui.Label("Caption", card->transform(), B("popups.Caption"), caption, kHeadline, kGold,
                 FontStyle::Bold);
        ui.Label("Body", card->transform(), B("popups.Body"), body, kBody);
        close = ui.MakeButton("OK", card->transform(), B("popups.OK"), T("popups.OK"), true);
        dim->gameObject()->AddComponent<MergePopup>();
        Hide(dim);
        return dim->gameObject();
    };
    g.SmallMergePopup = popup("SmallMergePopup", T("popups.Small.Caption"), T("popups.Small.Body"), fe.closeSmallMerge);
    g.MediumMergePopup =
        popup("MediumMergePopup", T("popups.Medium.Caption"), T("popups.Medium.Body"), fe.closeMediumMerge);
    g.SmallToLargeMergePopup = popup("SmallToLargeMergePopup", T("popups.Large.Caption"), T("popups.Large.Body"),
                                     fe.closeSmallToLargeMerge);
}

}  // namespace tp::screens
