#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace tp {

namespace {
// Enabled cameras of this thread's scene, in the order they were enabled.
thread_local std::vector<Camera*> t_cameras;
}  // namespace

Camera* Camera::main() {
    for (Camera* c : t_cameras)
        if (c->gameObject()->tag == "MainCamera") return c;
    return t_cameras.empty() ? nullptr : t_cameras.front();
}

// A camera destroyed while still listed would leave a dangling pointer for main(); removing one
// that has already left changes nothing.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
    t_cameras.push_back(this);
    scene()->GetSystem<RenderSystem>();  // a scene with a camera draws, even with nothing in it
}

void Camera::OnDisable() { t_cameras.erase(std::remove(t_cameras.begin(), t_cameras.end(), this), t_cameras.end()); }

float Camera::pixelWidth() { return float(Display::kLogicalWidth); }
float Camera::pixelHeight() { return float(Display::LogicalHeight()); }

// The field of view is the reference frame's, and its centre stays where it is in the
// reference frame, counted from the bottom: a taller frame keeps the width of view and
// shows more above, so the world keeps its place beside the screens anchored to the
// frame's bottom, and the screens anchored to the top move up with the frame's top.
float Camera::centerY() { return float(Display::kLogicalHeight) * 0.5f; }

float Camera::focalPixels() const {
    const float half = std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad;
    return float(Display::kLogicalHeight) * 0.5f / std::tan(half);
}

Camera::View Camera::view() const {
    View v;
    v.position = transform()->position();
    v.toCamera = transform()->rotation().transposed();
    v.focal = focalPixels();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    return v;
}

Vec2 Camera::View::ToScreen(Vec3 p) const {
    return {pixelWidth() * 0.5f + p.x * focal / p.z, centerY() + p.y * focal / p.z};
}

Vec3 Camera::WorldToCameraPoint(Vec3 world) const {
    return transform()->rotation().transposed() * (world - transform()->position());
}

Vec3 Camera::CameraToScreenPoint(Vec3 p) const {
    const float f = focalPixels();
    return {pixelWidth() * 0.5f + p.x * f / p.z, centerY() + p.y * f / p.z, p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 p = WorldToCameraPoint(world);
    if (p.z == 0) return {pixelWidth() * 0.5f, centerY(), 0};
    return CameraToScreenPoint(p);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    const float f = focalPixels();
    const float d = s.z;
    Vec3 view{(s.x - pixelWidth() * 0.5f) * d / f, (s.y - centerY()) * d / f, d};
    return transform()->position() + transform()->rotation() * view;
}

Ray Camera::ScreenPointToRay(Vec3 s) const {
    const float f = focalPixels();
    Vec3 dir{(s.x - pixelWidth() * 0.5f) / f, (s.y - centerY()) / f, 1};
    return Ray(transform()->position(), transform()->rotation() * dir);
}

}  // namespace tp
