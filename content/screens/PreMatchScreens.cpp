// The pre-match layer and the shop.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void BuildPreMatchScreens(ScreenContext& ctx) {
    auto& ui = ctx.ui;
    auto& fe = ctx.fe;
    auto& g = ctx.g;
    auto& root = ctx.root;
    auto& B = ctx.B;
    auto& T = ctx.T;
    auto* preMatch = ui.Stretch("GamePlayScreen", root);
    g.GamePlayScreen = preMatch->gameObject();
    auto* hint = ui.Node("GamePlayScreenObject", preMatch, B("prematch.GamePlayScreenObject"));
    g.GamePlayScreenObject = hint->gameObject();
    ui.Label("Hint", hint, B("prematch.Hint"), T("prematch.Hint"), kLabel, kSecondary);

    auto* shop = ui.Cover("Shop", root, kPanel);
    g.ShopUIScreen = shop->gameObject();
    ui.Label("Caption", shop->transform(), B("prematch.Shop.Caption"), T("prematch.Shop.Caption"), kTitle, kText, FontStyle::Bold);
    ui.Label("Sub", shop->transform(), B("prematch.Shop.Sub"), T("prematch.Shop.Sub"), kBody, kSecondary);
    fe.shopHome = ui.MakeButton("HomeButton", shop->transform(), B("prematch.Shop.HomeButton"), T("prematch.Shop.HomeButton"), true);
    Hide(shop);
}

}  // namespace tp::screens
