/*
 * Registers enabled canvases with the scene's UI system and answers where a canvas stands in its
 * tree. Root tests walk the parents on each call, so a reparented canvas needs no refresh.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace tp {

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    static thread_local unsigned long long next = 0;
    // Each enable takes a new number, so a canvas turned off and on again counts as the latest.
    serial_ = ++next;
    scene()->GetSystem<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = scene()->FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isRootForDrawing() const { return overrideSorting || rootCanvas() == this; }

bool Canvas::isScreenSpaceRoot() const {
    return renderMode == RenderMode::ScreenSpaceOverlay && rootCanvas() == this;
}

UiRect Canvas::screenRect() const {
    float s = scaleFactor > 0 ? scaleFactor : 1;
    // At scaleFactor 2 the width is 1080 / 2 = 540, so x runs from -270 to 270.
    float w = Display::kLogicalWidth / s, h = float(Display::LogicalHeight()) / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Affine Canvas::screenAffine() const {
    float s = scaleFactor > 0 ? scaleFactor : 1;
    return {Mat3::Diagonal({s, s, 1}),
            {Display::kLogicalWidth * 0.5f, float(Display::LogicalHeight()) * 0.5f, 0}};
}

}  // namespace tp
