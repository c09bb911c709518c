#pragma once
// A model: a small list of coloured primitives that stands in for a 3D mesh.
//
// Each primitive sits in the model's space (the renderer's object, or for a skinned
// renderer the bone it names) with a local position, Euler rotation and size, and
// takes its colour from the renderer's material at `material`. Sizes are full sizes
// in local units: a Box of size (1, 2, 1) is 2 tall; a Sphere's size gives its
// three diameters; a Capsule and a Cylinder stand along local y with height size.y
// and diameter size.x (size.z for depth); a Quad lies in local XY, size.x by size.y,
// its front facing local -z (up, for a quad lying on the ground). Models are shared
// authored data: build once, hand the same pointer to many renderers.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

enum class PrimitiveKind { Box, Sphere, Capsule, Cylinder, Quad };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Box;
    Vec3 position;
    Vec3 euler;
    Vec3 size{1, 1, 1};
    int material = 0;   // index into the renderer's materials (clamped to the last)
    std::string bone;   // skinned renderers: path of the bone transform ("" = the model root)
};

class Model;
using ModelPtr = std::shared_ptr<const Model>;

class Model {
public:
    std::string name;
    std::vector<Primitive> primitives;

    Model() = default;
    explicit Model(std::string n, std::vector<Primitive> p = {}) : name(std::move(n)), primitives(std::move(p)) {}

    /// Appends a primitive and returns this model (for chained building).
    Model& Add(PrimitiveKind kind, Vec3 position, Vec3 size, int material = 0, Vec3 euler = {}, std::string bone = {});
    /// A shared model of one box (handy for tiles and blocks).
    static ModelPtr Box(Vec3 size, std::string name = "Box");
    /// A shared model of one quad lying in local XY.
    static ModelPtr Quad(Vec2 size, std::string name = "Quad");
};

}  // namespace tp
