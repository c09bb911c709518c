#pragma once
// A perspective camera: what the world looks like from its object's transform.
//
// The camera looks along its own +z with +y up and +x right (the transform's world
// rotation, scale ignored). Screen space is the logical 1080 x 1920 frame in pixels,
// origin at the bottom-left, y up; a screen point's z is its depth: the signed
// distance from the camera along the view direction (the camera's +z). Points
// behind the camera have a negative depth and project mirrored through the centre,
// and `ScreenToWorldPoint` with a negative depth gives such a mirrored point: the
// drag rule that moves a model by the negated change of a point at the camera's own
// (negative) z relies on it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.0549f, 0.4353f, 0.5490f, 1.0f};  // deep water

    /// The main camera of the calling thread's scene: the first enabled, active camera
    /// whose object is tagged "MainCamera", else the first enabled, active camera; null
    /// when there is none.
    static Camera* main();

    /// Screen size in logical pixels (the portrait frame).
    static float pixelWidth();
    static float pixelHeight();
    /// Where the view's centre lies on the screen, up from the bottom (logical pixels).
    static float centerY();

    /// World point to (screen x, screen y, depth).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// (screen x, screen y, depth) to the world point at that signed depth along the
    /// view direction on the ray through that pixel; the exact inverse of
    /// WorldToScreenPoint for any non-zero depth.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the camera's position through a screen point (z ignored).
    Ray ScreenPointToRay(Vec3 screen) const;
    /// World point to camera space (x right, y up, z forward).
    Vec3 WorldToCameraPoint(Vec3 world) const;
    /// Camera space to screen; `view.z` must not be 0.
    Vec3 CameraToScreenPoint(Vec3 view) const;
    /// Logical pixels per unit of x/z or y/z in camera space (the focal length).
    float focalPixels() const;

    /// A snapshot of the camera's placement for projecting many points in one frame.
    struct View {
        Vec3 position;
        Mat3 toCamera;  // world to camera rotation (the transpose of the world rotation)
        float focal = 1;
        float nearClip = 0.3f, farClip = 1000;
        Vec3 ToCamera(Vec3 world) const { return toCamera * (world - position); }
        Vec2 ToScreen(Vec3 view) const;
    };
    View view() const;

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tp
