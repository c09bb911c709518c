// The first-merge pop-ups.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenButtons.h"
#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/MergePopup.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

// Builds the three merge pop-ups from one recipe: a full-screen shade, a card with caption and
// body, and an OK button. Each pop-up's root object goes to gameplay and its button to frontEnd,
// where the closing action can be attached, as none is set here. All of them start hidden.
void ScreenBuilder::BuildMergePopups() {
    // First-merge pop-ups stop time: nothing may cover them.
    auto popup = [&](const std::string& name, const std::string& caption, const std::string& body, Button*& close) {
        Image* dim = ui.Cover(name, root, kDeepShade);
        // The card keeps its place over the field, off the bot's row, on a taller frame too.
        Image* card = ui.Panel("Card", ui.OverField("OverField", dim->transform()), box("popups.Card"), kPanel);
        ui.Label("Caption", card->transform(), box("popups.Caption"), caption, kHeadline, kGold,
                 FontStyle::Bold);
        ui.Label("Body", card->transform(), box("popups.Body"), body, kBody);
        // close is a reference to the caller's pointer, so this assignment fills the frontEnd
        // field; taken by value, that field would stay unset. The three buttons are all added
        // under ScreenButton::Ok.
        close = ScreenButtons::Of(ui.scene).Add(
            ScreenButton::Ok, ui.MakeButton("OK", card->transform(), box("popups.OK"), text("popups.OK"), true));
        dim->gameObject()->AddComponent<MergePopup>();
        Hide(dim);
        return dim->gameObject();
    };
    gameplay.SmallMergePopup = popup("SmallMergePopup", text("popups.Small.Caption"), text("popups.Small.Body"), frontEnd.closeSmallMerge);
    gameplay.MediumMergePopup =
        popup("MediumMergePopup", text("popups.Medium.Caption"), text("popups.Medium.Body"), frontEnd.closeMediumMerge);
    gameplay.SmallToLargeMergePopup = popup("SmallToLargeMergePopup", text("popups.Large.Caption"), text("popups.Large.Body"),
                                     frontEnd.closeSmallToLargeMerge);
}

}  // namespace tp::screens
