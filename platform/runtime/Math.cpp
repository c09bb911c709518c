/*
 * Turns colour text into channel values, and rotations into matrices and back. Building a matrix
 * from Euler angles and reading the angles out again rely on the same Y * X * Z product, so a
 * change to the order in one must be matched in the other.
 */
#include "platform/runtime/Math.h"

#include <cstring>
#include <cstdlib>

namespace tp {

Color Color::Hex(const char* hex) {
    if (!hex || hex[0] != '#') return white();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return white();
    char* end = nullptr;
    unsigned long v = std::strtoul(hex + 1, &end, 16);
    if (*end != '\0') return white();
    // Six digits get an opaque alpha: "#FF8000" becomes 0xFF8000FF, giving red 1, green 128/255,
    // blue 0 and alpha 1.
    if (n == 6) v = (v << 8) | 0xFF;
    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
            (v & 0xFF) / 255.0f};
}

Mat3 Mat3::Euler(Vec3 deg) {
    float cx = std::cos(deg.x * kDeg2Rad), sx = std::sin(deg.x * kDeg2Rad);
    float cy = std::cos(deg.y * kDeg2Rad), sy = std::sin(deg.y * kDeg2Rad);
    float cz = std::cos(deg.z * kDeg2Rad), sz = std::sin(deg.z * kDeg2Rad);
    Mat3 rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    return ry * rx * rz;
}

Mat3 Mat3::inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // A singular matrix yields the zero matrix instead of a division by zero. The limit is
    // absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return Mat3::Diagonal({0, 0, 0});
    float inv = 1.0f / det;
    Mat3 r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    return r;
}

Vec3 EulerFromMatrix(const Mat3& r) {
    // R = Ry * Rx * Rz: m[1][2] = -sin(x); m[0][2] = sin(y)cos(x); m[2][2] = cos(y)cos(x);
    // m[1][0] = cos(x)sin(z); m[1][1] = cos(x)cos(z).
    float sx = -r.m[1][2];
    // Rounding can push the sine just past 1, where `asin` would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into y.
        z = 0;
        // At x = 90 only y - z can be recovered, so (90, 50, 20) comes back as (90, 30, 0).
        y = std::atan2(-r.m[2][0], r.m[0][0]);
    }
    // `asin` limits x to -90..90 before wrapping, so -30 returns as 330, and (120, 0, 0) returns
    // as the equal rotation (60, 180, 180).
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

}  // namespace tp
