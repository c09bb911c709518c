/*
 * Runs authored element descriptions as timed sequences. The index calls lead to ElementAnimator,
 * which waits, then lets Animate snap the element to one state and start a tween to the other;
 * when moving out it hides the object after the tween's length. A sequence reads its description's
 * colours only after the first wait, so a recolour through SetFadeColour made before then still
 * counts.
 */
#include "frontend/FadeManager.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ports.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tp {
namespace {

using Kind = ScreenElementAnimationType;

/// The coloured element of kind `type` on `go`; null for a kind outside the three
/// or an object without that element.
Graphic* Coloured(GameObject* go, UIElementType type) {
    switch (type) {
        case UIElementType::IMAGE: return go->GetComponent<Image>();
        // A rich-text label is one of our texts with its tags switched on.
        case UIElementType::TEXT:
        case UIElementType::RICHTEXT: return go->GetComponent<Text>();
    }
    return nullptr;
}

/// Puts the element in the state `from` and tweens it to the state `to` (the two
/// are the description's out- and in-states, or the other way round).
void Animate(const ElementAnimationDataClass& d, bool in) {
    GameObject* go = d.MainObject;
    Transform* t = go->transform();
    const Vec3 from = in ? d.StartingVector : d.EndVector;
    const Vec3 to = in ? d.EndVector : d.StartingVector;
    switch (d.AnimationType) {
        case Kind::MOVE: {
            RectTransform* rt = RectTransform::Of(go);
            rt->setAnchoredPosition({from.x, from.y});
            // The object is activated only after its out-state is written, so it does not show for
            // a moment at its old place. Moving out never activates: an element that is already
            // hidden stays hidden.
            if (in) go->SetActive(true);
            UiTweens::DOAnchorPos(rt, {to.x, to.y}, d.animatingTime, false).SetEase(d.AnimationEase);
            break;
        }
        case Kind::ROTATE:
            t->setLocalEulerAngles(from);
            if (in) go->SetActive(true);
            Tweens::LocalRotate(t, to, d.animatingTime).SetEase(d.AnimationEase);
            break;
        case Kind::SCALE:
            t->setLocalScale(from);
            if (in) go->SetActive(true);
            Tweens::Scale(t, to, d.animatingTime).SetEase(d.AnimationEase);
            break;
        case Kind::COLOR: {
            Graphic* g = Coloured(go, d.ElementType);
            if (!g) break;
            g->color = in ? d.StartColor : d.EndColor;
            if (in) go->SetActive(true);
            UiTweens::DOColor(g, in ? d.EndColor : d.StartColor, d.animatingTime).SetEase(d.AnimationEase);
            break;
        }
        case Kind::NONE:
            if (in) go->SetActive(true);
            break;
    }
}

}  // namespace

void FadeManager::Awake() {
    // A later instance neither replaces the first nor fills the port, and the matching check in
    // OnDestroy keeps its removal from emptying either.
    if (Instance) return;
    Instance = this;
    FillPort<ScreenFadePort>(this);
}

void FadeManager::Start() { FadeOutWithIndex(0); }

void FadeManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    EmptyPort<ScreenFadePort>(this);
}

void FadeManager::FadeInWithIndex(int index) {
    StartCoroutine(ElementAnimator(FadeInSettings.at(size_t(index)), true));
}

void FadeManager::FadeOutWithIndex(int index) {
    StartCoroutine(ElementAnimator(FadeOutSettings.at(size_t(index)), false));
}

Task FadeManager::FadeInOut() {
    FadeInWithIndex(0);
    co_await Wait{0.5f};
    FadeOutWithIndex(0);
}

Task FadeManager::ElementAnimator(const ElementAnimationDataClass& elementData, bool ISEnable) {
    const ElementAnimationDataClass* d = &elementData;
    co_await Wait{ISEnable ? d->AnimationStartDelay : d->AnimationEndDelay};
    if (!d->MainObject) co_return;
    Animate(*d, ISEnable);
    if (ISEnable) co_return;
    // Animate returns as soon as the tween has started, so this wait holds the hide back until the
    // movement is over.
    co_await Wait{d->animatingTime};
    if (d->MainObject) d->MainObject->SetActive(false);
}

void FadeManager::SetFadeColour(Color c) {
    // Only the alpha differs: (0.2, 0.4, 0.6, 1) gives (0.2, 0.4, 0.6, 0), so the fade keeps one
    // hue. Both lists get the same pair because moving out plays it from EndColor back to
    // StartColor.
    const Color clear{c.r, c.g, c.b, 0};
    for (auto* list : {&FadeInSettings, &FadeOutSettings}) {
        if (list->empty()) continue;
        (*list)[0].StartColor = clear;
        (*list)[0].EndColor = c;
    }
}

}  // namespace tp
