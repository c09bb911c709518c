/*
 * Builds the models of the scenery props from boxes, cylinders and spheres, and tells which
 * palette colours each one needs. One static table maps a kind's name to its palette and its build
 * function. The slot numbers in a build function index that palette, and callers bind their
 * materials in the same order, so reordering a palette repaints the prop. ModelOf runs all the
 * builders on its first call and hands out the same shared models from then on.
 */
#include "content/ThemeProps.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/runtime/Math.h"

namespace tp {
namespace {

// Builders in ground coordinates: z0 is the height above the ground where a part
// starts, h its height; up is -z.
struct Shape {
    std::shared_ptr<Model> m;
    // x and y are the centre, z0 is the underside. With z0 0.82 and h 0.1 the box spans heights
    // 0.82 to 0.92 and its centre lands at z = -0.87.
    void Box(int slot, float x, float y, float z0, float sx, float sy, float h, Vec3 euler = {}) {
        m->Add(PrimitiveKind::Box, {x, y, -(z0 + h / 2)}, {sx, sy, h}, slot, euler);
    }
    // The cylinder's length is its local y, hence h in the middle of the scale; the turn of -90
    // degrees about x stands it upright.
    void Cyl(int slot, float x, float y, float z0, float d, float h) {
        m->Add(PrimitiveKind::Cylinder, {x, y, -(z0 + h / 2)}, {d, h, d}, slot, {-90, 0, 0});
    }
    // Unlike Box and Cyl, this takes the height of the centre, not of the underside: a ball 0.44
    // high rests on the ground with zc 0.22.
    void Ball(int slot, float x, float y, float zc, float sx, float sy, float sz, Vec3 euler = {}) {
        m->Add(PrimitiveKind::Sphere, {x, y, -zc}, {sx, sy, sz}, slot, euler);
    }
};

// Slot n in build is painted with palette[n], so a slot number must stay below the palette's size.
struct Kind {
    std::vector<std::string> palette;
    std::function<void(Shape&)> build;
};

// The table is made on first use and never changed afterwards, so the palette pointers that
// PaletteOf returns stay valid while the program runs.
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {"crate", {{"wood", "trim"}, [](Shape& s) {
             // The trim bands are 0.96 wide around a 0.9 body, so they stand out 0.03 on each
             // side, and the upper one ends at 0.92, just above the body's top.
             s.Box(0, 0, 0, 0, 0.9f, 0.9f, 0.9f);
             s.Box(1, 0, 0, 0.82f, 0.96f, 0.96f, 0.1f);
             s.Box(1, 0, 0, 0, 0.96f, 0.96f, 0.1f);
         }}},
        {"container", {{"accent", "trim"}, [](Shape& s) {
             s.Box(0, 0, 0, 0, 1.1f, 2.6f, 1.1f);
             // Five ribs at y -1, -0.5, 0, 0.5 and 1, on the +x side only, which is the side
             // facing the lanes. Each spans x 0.54 to 0.58 and so is sunk slightly into the wall
             // at 0.55.
             for (int i = -2; i <= 2; ++i) s.Box(1, 0.56f, 0.5f * float(i), 0.05f, 0.04f, 0.08f, 1.0f);
             s.Box(1, 0, 0, 1.05f, 1.14f, 2.64f, 0.07f);
         }}},
        {"crane", {{"metal", "trim"}, [](Shape& s) {
             for (float x : {-0.45f, 0.45f})
                 for (float y : {-0.45f, 0.45f}) s.Box(0, x, y, 0, 0.14f, 0.14f, 3.0f);
             s.Box(0, 0, 0, 2.6f, 1.0f, 1.0f, 0.12f);
             s.Box(0, 0, 0, 3.0f, 0.45f, 0.45f, 2.4f);
             s.Box(1, 0, 0, 5.3f, 0.9f, 0.8f, 0.7f);
             // The jib is centred at 1.3 and 3.6 long, so it reaches from x -0.5 to 3.1, out over
             // the +x side. The cable at x 2.9 ends at height 5.9, the jib's underside, and the
             // hook block hangs directly below it.
             s.Box(0, 1.3f, 0, 5.9f, 3.6f, 0.28f, 0.28f);
             s.Box(1, -0.8f, 0, 5.75f, 0.7f, 0.55f, 0.55f);
             s.Box(1, 2.9f, 0, 3.9f, 0.04f, 0.04f, 2.0f);
             s.Box(1, 2.9f, 0, 3.7f, 0.35f, 0.35f, 0.2f);
         }}},
        {"bollard", {{"dark"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.3f, 0.35f);
             s.Ball(0, 0, 0, 0.38f, 0.36f, 0.36f, 0.16f);
         }}},
        {"lamp", {{"dark", "light"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.1f, 2.2f);
             s.Box(0, 0.15f, 0, 2.15f, 0.4f, 0.08f, 0.08f);
             s.Ball(1, 0.3f, 0, 2.05f, 0.28f, 0.28f, 0.22f);
         }}},
        {"palm", {{"trunk", "leaf"}, [](Shape& s) {
             for (int i = 0; i < 4; ++i)
                 s.Cyl(0, 0.14f * float(i), 0, 0.7f * float(i), 0.24f - 0.025f * float(i), 0.78f);
             for (int k = 0; k < 6; ++k) {
                 // Both units are needed: the Euler angles take degrees, cos and sin radians. For
                 // k = 1 the leaf's centre lies at about x 0.78, y 0.56, and the leaf points away
                 // from the crown at 60 degrees.
                 const float a = float(k) * 60.0f, r = a * kPi / 180;
                 s.Ball(1, 0.45f + 0.65f * std::cos(r), 0.65f * std::sin(r), 2.85f, 1.4f, 0.42f, 0.14f, {0, 12, a});
             }
             s.Ball(0, 0.45f, 0, 2.75f, 0.3f, 0.3f, 0.3f);
         }}},
        {"parasol", {{"pole", "accent", "accent2"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.07f, 1.7f);
             s.Cyl(1, 0, 0, 1.6f, 1.7f, 0.12f);
             s.Cyl(2, 0, 0, 1.72f, 0.9f, 0.08f);
             s.Ball(2, 0, 0, 1.82f, 0.16f, 0.16f, 0.16f);
         }}},
        {"towel", {{"accent2", "accent"}, [](Shape& s) {
             s.Box(0, 0, 0, 0, 0.75f, 1.4f, 0.03f);
             s.Box(1, 0, 0.45f, 0.02f, 0.76f, 0.16f, 0.02f);
             s.Box(1, 0, -0.45f, 0.02f, 0.76f, 0.16f, 0.02f);
         }}},
        {"ball", {{"accent", "accent2"}, [](Shape& s) {
             s.Ball(0, 0, 0, 0.22f, 0.44f, 0.44f, 0.44f);
             // A flat ellipsoid slightly larger than the ball in x and z but only 0.14 thick in y,
             // so just its rim shows, as a stripe around the ball.
             s.Ball(1, 0, 0, 0.22f, 0.46f, 0.14f, 0.46f);
         }}},
        {"chimney", {{"brick", "dark"}, [](Shape& s) {
             s.Box(0, 0, 0, 0, 0.6f, 0.6f, 1.4f);
             s.Box(1, 0, 0, 1.4f, 0.72f, 0.72f, 0.12f);
             s.Cyl(1, -0.12f, 0, 1.52f, 0.18f, 0.3f);
             s.Cyl(1, 0.14f, 0, 1.52f, 0.18f, 0.22f);
         }}},
        {"watertower", {{"wood", "dark"}, [](Shape& s) {
             for (float x : {-0.45f, 0.45f})
                 for (float y : {-0.45f, 0.45f}) s.Box(1, x, y, 0, 0.1f, 0.1f, 1.6f);
             // The tank starts where the legs end, at 1.6, and reaches 2.9. The hoop is 0.04 wider
             // so that it shows, and the flattened ball at 2.95 closes the top as a roof.
             s.Cyl(0, 0, 0, 1.6f, 1.3f, 1.3f);
             s.Cyl(1, 0, 0, 2.0f, 1.34f, 0.06f);
             s.Ball(1, 0, 0, 2.95f, 1.45f, 1.45f, 0.6f);
         }}},
        {"antenna", {{"dark"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.07f, 2.5f);
             s.Box(0, 0, 0, 1.9f, 0.9f, 0.05f, 0.05f);
             s.Box(0, 0, 0, 2.2f, 0.6f, 0.05f, 0.05f);
         }}},
        {"vent", {{"metal", "dark"}, [](Shape& s) {
             s.Box(0, 0, 0, 0, 1.0f, 0.7f, 0.55f);
             s.Cyl(1, 0, 0, 0.55f, 0.5f, 0.05f);
         }}},
        {"pine", {{"trunk", "leaf", "snow"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.22f, 0.6f);
             s.Ball(1, 0, 0, 1.0f, 1.4f, 1.4f, 1.0f);
             s.Ball(1, 0, 0, 1.65f, 1.05f, 1.05f, 0.9f);
             s.Ball(1, 0, 0, 2.2f, 0.66f, 0.66f, 0.8f);
             s.Ball(2, 0, 0, 2.5f, 0.36f, 0.36f, 0.3f);
         }}},
        {"snowman", {{"snow", "accent", "dark"}, [](Shape& s) {
             s.Ball(0, 0, 0, 0.35f, 0.72f, 0.72f, 0.7f);
             s.Ball(0, 0, 0, 0.95f, 0.52f, 0.52f, 0.5f);
             s.Ball(0, 0, 0, 1.35f, 0.36f, 0.36f, 0.36f);
             // The nose points along +x like the prop itself. It reaches x 0.35 while the head
             // ends at 0.18.
             s.Ball(1, 0.22f, 0, 1.35f, 0.26f, 0.08f, 0.08f);
             s.Cyl(2, 0, 0, 1.5f, 0.3f, 0.3f);
         }}},
        {"floe", {{"snow"}, [](Shape& s) {
             // The negative start puts the floe below ground level: both discs lie between 0.2 and
             // 0.06 under it.
             s.Cyl(0, 0, 0, -0.2f, 1.4f, 0.14f);
             s.Cyl(0, 0.35f, 0.25f, -0.2f, 0.9f, 0.14f);
         }}},
        {"rock", {{"rock"}, [](Shape& s) {
             s.Ball(0, 0, 0, 0.18f, 0.95f, 0.75f, 0.6f);
             s.Ball(0, 0.32f, 0.22f, 0.12f, 0.55f, 0.5f, 0.38f);
         }}},
        {"tree", {{"trunk", "leaf", "leaf2"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.32f, 1.5f);
             s.Ball(1, 0, 0, 1.95f, 1.7f, 1.7f, 1.3f);
             s.Ball(2, 0.35f, 0.3f, 2.45f, 1.1f, 1.1f, 0.9f);
             s.Ball(1, -0.4f, -0.25f, 2.25f, 1.0f, 1.0f, 0.8f);
         }}},
        {"fern", {{"leaf2"}, [](Shape& s) {
             for (int k = 0; k < 6; ++k) {
                 // The 15 degrees only turn the whole ring of fronds. Their tilt has the opposite
                 // sign to the palm leaves', so they slope the other way.
                 const float a = float(k) * 60.0f + 15, r = a * kPi / 180;
                 s.Ball(0, 0.4f * std::cos(r), 0.4f * std::sin(r), 0.3f, 0.95f, 0.26f, 0.12f, {0, -18, a});
             }
         }}},
        {"flower", {{"leaf", "accent"}, [](Shape& s) {
             s.Cyl(0, 0, 0, 0, 0.05f, 0.5f);
             s.Ball(1, 0, 0, 0.56f, 0.24f, 0.24f, 0.12f);
         }}},
        {"reeds", {{"leaf2"}, [](Shape& s) {
             // Each row is x, y and the height of one reed.
             const float at[5][3] = {{0, 0, 1.1f}, {0.15f, 0.1f, 0.9f}, {-0.12f, 0.14f, 1.2f}, {0.08f, -0.16f, 0.8f},
                                     {-0.16f, -0.08f, 1.0f}};
             for (const auto& a : at) s.Cyl(0, a[0], a[1], 0, 0.06f, a[2]);
         }}},
    };
    return kinds;
}

}  // namespace

const std::vector<std::string>* ThemeProps::PaletteOf(const std::string& kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second.palette;
}

ModelPtr ThemeProps::ModelOf(const std::string& kind) {
    // Builds every kind at once, including those never asked for. All props of a kind share one
    // Model, so a change to it would show on each of them.
    static const std::map<std::string, ModelPtr> models = [] {
        std::map<std::string, ModelPtr> out;
        for (const auto& [name, k] : Kinds()) {
            Shape s{std::make_shared<Model>("Prop_" + name)};
            k.build(s);
            out[name] = s.m;
        }
        return out;
    }();
    auto it = models.find(kind);
    return it == models.end() ? nullptr : it->second;
}

bool ThemeProps::IsMotif(const std::string& motif) {
    // These names have to match the keys of the ink table in ThemesContent.cpp, where PictureOf
    // throws on any other. "leaves" is a motif only, with no prop kind of that name.
    return motif == "crane" || motif == "palm" || motif == "chimney" || motif == "pine" || motif == "leaves";
}

}  // namespace tp
