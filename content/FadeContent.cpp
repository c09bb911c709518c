#include "content/FadeContent.h"

#include "frontend/FadeManager.h"
#include "frontend/GameplayUI.h"
#include "platform/runtime/Scene.h"

namespace tp {

FadeManager* FadeContent::Build(Scene& s, const GameplayUI& ui) {
    auto* fm = s.CreateObject("FadeManager")->AddComponent<FadeManager>();
    // The theme writes both colours before the match; these hold without a theme.
    const Color cover = Color::Hex("#1C2333");
    const Color clear{cover.r, cover.g, cover.b, 0};

    ElementAnimationDataClass in;
    in.About = "play button: the cover comes over the whole screen";
    in.MainObject = ui.LoadingFadeIn;
    in.AnimationType = ScreenElementAnimationType::COLOR;
    in.ElementType = UIElementType::IMAGE;
    in.animatingTime = 0.25f;
    in.AnimationEase = Ease::OutQuad;
    in.StartColor = clear;
    in.EndColor = cover;
    fm->FadeInSettings = {in};

    ElementAnimationDataClass out = in;
    out.About = "start-up and play button: the cover fades away";
    // At start-up the cover holds a moment while the scene settles behind it.
    out.AnimationEndDelay = 0.3f;
    out.animatingTime = 0.45f;
    out.AnimationEase = Ease::InOutSine;
    fm->FadeOutSettings = {out};
    return fm;
}

}  // namespace tp
