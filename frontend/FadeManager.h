#pragma once
// The screen element animator: brings single screen elements in and takes them
// out from authored descriptions. Entry 0 of each list is the full-screen fade: the
// start-up plays fade-out 0 to take the loading cover away, and the play button
// plays fade-in 0 and, half a second later, fade-out 0 (FadeInOut). The level's
// theme recolours both entries 0 before the match (their colours are mutable).
//
// One per scene, reached through `Instance` (the first created keeps it, cleared
// when removed). Every call starts its own timed sequence on this object; nothing
// stops a running one, so two calls on one element overlap and the later tween and
// the later hide win.
#include <vector>

#include "deployment/DeploymentPorts.h"
#include "frontend/ElementAnimationDataClass.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"

namespace tp {

class FadeManager : public Component, public ScreenFadePort {
public:
    static inline thread_local FadeManager* Instance = nullptr;

    std::vector<ElementAnimationDataClass> FadeInSettings;   ///< authored, at least entry 0
    std::vector<ElementAnimationDataClass> FadeOutSettings;  ///< authored, at least entry 0

    /// Plays FadeInSettings[index] in (an index outside the list is the caller's error).
    void FadeInWithIndex(int index);
    /// Plays FadeOutSettings[index] out.
    void FadeOutWithIndex(int index);
    /// Fade-in 0 now, fade-out 0 half a second later; run on the caller as a timed sequence.
    Task FadeInOut();
    /// Animates one element in (`ISEnable`) or out. `elementData` must outlive the
    /// sequence (the lists above do: they are never resized while the scene runs).
    Task ElementAnimator(const ElementAnimationDataClass& elementData, bool ISEnable);

    /// Writes the theme's fade colour into both entries 0: from transparent in that
    /// colour to the colour with its own alpha.
    void SetFadeColour(Color c) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tp
