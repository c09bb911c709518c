#pragma once
// Turns one model primitive into flat-shaded screen shapes for the draw list.
//
// Boxes, cylinders and quads are drawn face by face: faces turned away are
// skipped (quads are two-sided), faces are clipped at the near plane and each gets
// the depth of its centre. Spheres and capsules are drawn by their outline (an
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
    /// The world box around `p` placed by `model`.
    static Bounds WorldBounds(const Primitive& p, const Affine& model);
};

}  // namespace tp
