#include "platform/render/PrimitiveDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/RenderSettings.h"

namespace tp {

namespace {

constexpr int kCylinderSides = 14;

int DiscSegments(float radiusPx) { return std::clamp(int(radiusPx * 0.25f), 10, 28); }

// A world-space convex face: culled when turned away (unless two-sided), clipped,
// projected, shaded by its normal (pointing out of the solid, or towards the
// camera for two-sided faces).
void Face(const Vec3* world, int n, Vec3 inside, bool twoSided, Color albedo, Color emission,
          const Camera::View& view, DrawList& list) {
    Vec3 centre{};
    for (int i = 0; i < n; ++i) centre += world[i];
    centre = centre / float(n);
    Vec3 normal = Cross(world[1] - world[0], world[2] - world[0]);
    if (normal.sqrMagnitude() < 1e-20f && n > 3) normal = Cross(world[2] - world[0], world[3] - world[0]);
    normal = normal.normalized();
    if (!twoSided && Dot(normal, centre - inside) < 0) normal = -normal;
    const bool facing = Dot(normal, view.position - centre) > 0;
    if (!facing) {
        if (!twoSided) return;
        normal = -normal;
    }
    if (view.ToCamera(centre).z > view.farClip) return;
    Vec3 cam[PrimitiveDrawer::kMaxPolygon];
    for (int i = 0; i < n; ++i) cam[i] = view.ToCamera(world[i]);
    Vec2 screen[PrimitiveDrawer::kMaxPolygon];
    float depth = 0;
    const int m = PrimitiveDrawer::ClipAndProject(cam, n, view, screen, &depth);
    if (m >= 3) list.AddPolygon(screen, m, RenderSettings::Shade(albedo, emission, normal), depth);
}

void Box(const Affine& m, Color albedo, Color emission, const Camera::View& view, DrawList& list) {
    Vec3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = m.apply({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (auto& f : faces) {
        Vec3 w[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        Face(w, 4, m.translation, false, albedo, emission, view, list);
    }
}

void Quad(const Affine& m, Color albedo, Color emission, const Camera::View& view, DrawList& list) {
    Vec3 w[4] = {m.apply({-0.5f, -0.5f, 0}), m.apply({0.5f, -0.5f, 0}), m.apply({0.5f, 0.5f, 0}),
                 m.apply({-0.5f, 0.5f, 0})};
    Face(w, 4, m.translation, true, albedo, emission, view, list);
}

void Cylinder(const Affine& m, Color albedo, Color emission, const Camera::View& view, DrawList& list) {
    Vec3 bottom[kCylinderSides], top[kCylinderSides];
    for (int i = 0; i < kCylinderSides; ++i) {
        const float t = 2 * kPi * float(i) / kCylinderSides;
        const float x = 0.5f * std::cos(t), z = 0.5f * std::sin(t);
        bottom[i] = m.apply({x, -0.5f, z});
        top[i] = m.apply({x, 0.5f, z});
    }
    for (int i = 0; i < kCylinderSides; ++i) {
        const int j = (i + 1) % kCylinderSides;
        Vec3 w[4] = {bottom[i], bottom[j], top[j], top[i]};
        Face(w, 4, m.translation, false, albedo, emission, view, list);
    }
    Face(bottom, kCylinderSides, m.translation, false, albedo, emission, view, list);
    Face(top, kCylinderSides, m.translation, false, albedo, emission, view, list);
}

// The screen outline of an ellipsoid with half axes given by the columns of `half`
// (world), seen from the camera: an ellipse whose axes come from the 2x2 shape
// matrix of the axes projected on the camera's x and y.
void Sphere(const Affine& m, Color albedo, Color emission, const Camera::View& view, DrawList& list) {
    const Vec3 c = view.ToCamera(m.translation);
    if (c.z <= view.nearClip || c.z > view.farClip) return;
    Mat3 half = view.toCamera * m.linear * Mat3::Diagonal({0.5f, 0.5f, 0.5f});
    float a = 0, b = 0, d = 0;
    for (int k = 0; k < 3; ++k) {
        a += half.m[0][k] * half.m[0][k];
        b += half.m[0][k] * half.m[1][k];
        d += half.m[1][k] * half.m[1][k];
    }
    const float mid = (a + d) * 0.5f, diff = std::sqrt((a - d) * (a - d) * 0.25f + b * b);
    const float l1 = mid + diff, l2 = std::max(0.0f, mid - diff);
    Vec2 e1 = std::fabs(b) > 1e-9f ? Vec2{b, l1 - a} : (a >= d ? Vec2{1, 0} : Vec2{0, 1});
    e1 = e1 / std::max(1e-12f, e1.magnitude());
    const Vec2 e2{-e1.y, e1.x};
    const float px = view.focal / c.z;
    const Vec2 centre = view.ToScreen(c);
    const Vec2 axisA = e1 * (std::sqrt(l1) * px), axisB = e2 * (std::sqrt(l2) * px);
    const int segs = DiscSegments(axisA.magnitude());

    const Vec3 toCam = (view.position - m.translation).normalized();
    list.AddEllipse(centre, axisA, axisB, RenderSettings::Shade(albedo, emission, toCam), c.z, segs);
    // A lighter spot towards the sun reads as roundness.
    const Vec3 toSun = -RenderSettings::sunDirection.normalized();
    const Vec3 sunCam = view.toCamera * toSun;
    Vec2 off{sunCam.x, sunCam.y};
    const float offLen = off.magnitude();
    off = offLen > 1e-6f ? off / offLen : Vec2{};
    const float r = std::sqrt(l2) * px;
    const Color lit = RenderSettings::Shade(albedo, emission, (toCam + toSun).normalized());
    const Color base = RenderSettings::Shade(albedo, emission, toCam);
    list.AddEllipse(centre + off * (r * 0.25f), axisA * 0.55f, axisB * 0.55f, Lerp(base, lit, 0.7f), c.z, segs);
}

void Capsule(const Affine& m, Vec3 size, Color albedo, Color emission, const Camera::View& view, DrawList& list) {
    // `m` holds no size here: the capsule's radius and straight part are in local units.
    const float radius = 0.5f * std::max(size.x, size.z);
    const float halfStraight = std::max(0.0f, size.y * 0.5f - radius);
    const Vec3 p1 = m.apply({0, -halfStraight, 0}), p2 = m.apply({0, halfStraight, 0});
    const float scale = 0.5f * (m.linear.column(0).magnitude() + m.linear.column(2).magnitude());
    const float R = radius * scale;
    const Vec3 c1 = view.ToCamera(p1), c2 = view.ToCamera(p2);
    if (c1.z <= view.nearClip || c2.z <= view.nearClip) return;
    const float depth = (c1.z + c2.z) * 0.5f;
    if (depth > view.farClip) return;
    const Vec2 s1 = view.ToScreen(c1), s2 = view.ToScreen(c2);
    const float r1 = R * view.focal / c1.z, r2 = R * view.focal / c2.z;

    const Vec3 centre = (p1 + p2) * 0.5f;
    Vec3 axis = (p2 - p1).normalized();
    Vec3 toCam = (view.position - centre).normalized();
    Vec3 n = toCam - axis * Dot(toCam, axis);
    n = n.sqrMagnitude() > 1e-8f ? n.normalized() : toCam;
    const Color col = RenderSettings::Shade(albedo, emission, n);

    const int segs = DiscSegments(std::max(r1, r2));
    Vec2 dir = s2 - s1;
    const float len = dir.magnitude();
    if (len < 0.5f) {  // seen end-on: the nearer cap covers the rest
        const float r = std::max(r1, r2);
        list.AddEllipse(s1, {r, 0}, {0, r}, col, depth, segs);
        return;
    }
    // The outline: a half circle round each end joined by straight sides.
    dir = dir / len;
    const Vec2 perp{-dir.y, dir.x};
    const int half = std::max(3, segs / 2);
    Vec2 hull[2 * 15 + 2];
    int count = 0;
    for (int i = 0; i <= half; ++i) {
        const float t = kPi * float(i) / float(half);  // from +perp over the far end to -perp
        hull[count++] = s2 + perp * (r2 * std::cos(t)) + dir * (r2 * std::sin(t));
    }
    for (int i = 0; i <= half; ++i) {
        const float t = kPi * float(i) / float(half);  // from -perp over the near end to +perp
        hull[count++] = s1 - perp * (r1 * std::cos(t)) - dir * (r1 * std::sin(t));
    }
    list.AddPolygon(hull, count, col, depth);
}

Affine PartPlacement(const Primitive& p, const Affine& model, bool withSize) {
    Mat3 local = Mat3::Euler(p.euler);
    if (withSize) local = local * Mat3::Diagonal(p.size);
    return model * Affine{local, p.position};
}

}  // namespace

// Clipping in camera space, one plane at a time (Sutherland-Hodgman): the near
// plane, then a guard band of kGuardPixels around the screen centre on each side.
// Without the band, faces that pass close beside the camera project to coordinates
// large enough to overflow SDL's fixed-point triangle filler.
int PrimitiveDrawer::ClipAndProject(const Vec3* cam, int n, const Camera::View& view, Vec2* out, float* farthest) {
    if (n < 3 || n > kMaxPolygon - 5) return 0;
    Vec3 bufA[kMaxPolygon], bufB[kMaxPolygon];
    for (int i = 0; i < n; ++i) bufA[i] = cam[i];
    Vec3* in = bufA;
    Vec3* res = bufB;
    const float g = kGuardPixels / view.focal;  // the band as a slope of x/z and y/z
    // Signed distances: inside when >= 0.
    auto plane = [&](int k, const Vec3& p) {
        switch (k) {
            case 0: return p.z - view.nearClip;
            case 1: return g * p.z - p.x;
            case 2: return g * p.z + p.x;
            case 3: return g * p.z - p.y;
            default: return g * p.z + p.y;
        }
    };
    for (int k = 0; k < 5 && n >= 3; ++k) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec3& a = in[i];
            const Vec3& b = in[(i + 1) % n];
            const float da = plane(k, a), db = plane(k, b);
            if (da >= 0) res[m++] = a;
            if ((da >= 0) != (db >= 0)) res[m++] = a + (b - a) * (da / (da - db));
        }
        std::swap(in, res);
        n = m;
    }
    if (n < 3) return 0;
    float far = in[0].z;
    for (int i = 0; i < n; ++i) {
        out[i] = view.ToScreen(in[i]);
        far = std::max(far, in[i].z);
    }
    if (farthest) *farthest = far;
    return n;
}

void PrimitiveDrawer::Draw(const Primitive& p, const Affine& model, Color albedo, Color emission,
                           const Camera::View& view, DrawList& list) {
    if (albedo.a <= 0 && emission == Color::black()) return;
    switch (p.kind) {
        case PrimitiveKind::Box: Box(PartPlacement(p, model, true), albedo, emission, view, list); break;
        case PrimitiveKind::Quad: Quad(PartPlacement(p, model, true), albedo, emission, view, list); break;
        case PrimitiveKind::Cylinder: Cylinder(PartPlacement(p, model, true), albedo, emission, view, list); break;
        case PrimitiveKind::Sphere: Sphere(PartPlacement(p, model, true), albedo, emission, view, list); break;
        case PrimitiveKind::Capsule: Capsule(PartPlacement(p, model, false), p.size, albedo, emission, view, list); break;
    }
}

Bounds PrimitiveDrawer::WorldBounds(const Primitive& p, const Affine& model) {
    const Affine m = PartPlacement(p, model, true);
    Bounds b(m.translation, {});
    for (int i = 0; i < 8; ++i)
        b.Encapsulate(m.apply({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, p.kind == PrimitiveKind::Quad ? 0.0f : ((i & 4) ? 0.5f : -0.5f)}));
    return b;
}

}  // namespace tp
