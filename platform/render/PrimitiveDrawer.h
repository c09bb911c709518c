#pragma once
// Turns one model primitive into flat-shaded screen shapes for the draw list.
//
// Boxes, cylinders and quads are drawn face by face: faces turned away are
// skipped (quads are two-sided), faces are clipped at the near plane and each gets
// the depth of its farthest point, so that a long flat piece (a lane, a tile row)
// goes under the small things standing on it. Spheres and capsules are drawn by their outline (an
// ellipse; two discs and the band between them) at the depth of their centre, with
// a lighter spot towards the sun on spheres.
#include "platform/render/Camera.h"
#include "platform/render/Model.h"
#include "platform/runtime/Transform.h"

namespace tp {

class DrawList;

class PrimitiveDrawer {
public:
    /// Adds `p` placed by `model` (the model space to world) with the given
    /// surface colours; the list's current sort key applies.
    static void Draw(const Primitive& p, const Affine& model, Color albedo, Color emission,
                     const Camera::View& view, DrawList& list);
    static constexpr int kMaxPolygon = 48;
    static constexpr float kGuardPixels = 6000;  // logical pixels beyond the centre
    /// Clips a convex camera-space polygon (at most kMaxPolygon - 5 points) to the
    /// near plane and a guard band around the screen, and projects it into `out`
    /// (room for kMaxPolygon points); returns the number of points, 0 when nothing
    /// is left, and the depth of the farthest point kept in `farthest`.
    static int ClipAndProject(const Vec3* cam, int n, const Camera::View& view, Vec2* out, float* farthest = nullptr);
    /// The world box around `p` placed by `model`.
    static Bounds WorldBounds(const Primitive& p, const Affine& model);
};

}  // namespace tp
