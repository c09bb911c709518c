/*
 * Draws the interface's pictures in code: flags, icons, theme views, outfits, the wheel and the
 * how-to-play scenes. A public getter forms a key from its arguments and asks Cached for the
 * picture, which holds a deferred draw function instead of pixels. When that function runs, it
 * paints shapes onto a Painter from back to front and hands the surface over with Take. Whatever a
 * drawing depends on must therefore be in its key and be captured by value. Coordinates are pixels
 * with y growing downward.
 */
#include "content/ScreenArt.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/BySize.h"
#include "platform/ui/Picture.h"

namespace tp {
namespace {

// A canvas of RGBA pixels with a few shape fills; every shape is antialiased by
// covering each pixel with 4 x 4 samples.
class Painter {
public:
    // Starts fully transparent, so whatever no shape covers stays see-through. If the surface
    // cannot be created, w() and h() are 0 and the fills return without drawing.
    Painter(int w, int h) : s_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        if (s_) SDL_FillRect(s_, nullptr, 0);
    }
    // Frees the surface only if Take has not passed it on.
    ~Painter() {
        if (s_) SDL_FreeSurface(s_);
    }
    int w() const { return s_ ? s_->w : 0; }
    int h() const { return s_ ? s_->h : 0; }

    // `inside` receives sample positions in pixels and says whether the shape covers them. Fill
    // tests the whole canvas, which suits shapes without a handy bounding box.
    template <typename Inside>
    void Fill(Color c, Inside inside) {
        FillIn(c, 0, 0, float(w()), float(h()), inside);
    }
    /// The same, looking only at the pixels of the box (x0, y0)-(x1, y1).
    template <typename Inside>
    void FillIn(Color c, float x0, float y0, float x1, float y1, Inside inside) {
        if (!s_) return;
        auto* px = static_cast<Uint32*>(s_->pixels);
        // Rounded outward and clamped to the canvas, so a shape may hang over the edge and is
        // simply cut there. A box that is too small would crop the shape.
        const int xa = std::max(0, int(std::floor(x0))), xb = std::min(s_->w, int(std::ceil(x1)) + 1);
        const int ya = std::max(0, int(std::floor(y0))), yb = std::min(s_->h, int(std::ceil(y1)) + 1);
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                int hits = 0;
                // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in either
                // direction.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
                // The pitch is in bytes and may include padding, so it is divided by the 4 bytes
                // of a pixel instead of using the width. With 8 of 16 samples hit, an opaque
                // colour is blended at alpha 0.5.
                if (hits) Blend(px[y * (s_->pitch / 4) + x], c, c.a * hits / 16.0f);
            }
    }
    void Rect(Color c, float x0, float y0, float x1, float y1) {
        // The low edges are included and the high ones are not, so two rectangles that share an
        // edge never both claim the same sample.
        FillIn(c, x0, y0, x1, y1, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    }
    void Circle(Color c, float cx, float cy, float r) {
        FillIn(c, cx - r, cy - r, cx + r, cy + r,
               [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
    }
    void Ring(Color c, float cx, float cy, float r0, float r1) {
        // Compares squared distances with both radii, which avoids a square root for every sample.
        FillIn(c, cx - r1, cy - r1, cx + r1, cy + r1, [=](float x, float y) {
            float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= r1 * r1 && d >= r0 * r0;
        });
    }
    // Covers the samples within half the width of the segment. Clamping t to 0..1 measures past
    // the ends from the end points, which gives round caps. The two end points must differ,
    // because the squared length is a divisor.
    void Line(Color c, float x0, float y0, float x1, float y1, float width) {
        const float m = width / 2 + 1;
        FillIn(c, std::min(x0, x1) - m, std::min(y0, y1) - m, std::max(x0, x1) + m, std::max(y0, y1) + m,
               [=](float x, float y) {
            float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
            float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
            float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
            return ex * ex + ey * ey <= width * width / 4;
        });
    }
    void Triangle(Color c, Vec2 a, Vec2 b, Vec2 d) {
        // The sign tells on which side of the edge p to q a sample lies. Accepting all three
        // non-negative or all three non-positive lets callers give the corners in either winding.
        auto side = [](Vec2 p, Vec2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
        FillIn(c, std::min({a.x, b.x, d.x}), std::min({a.y, b.y, d.y}), std::max({a.x, b.x, d.x}),
               std::max({a.y, b.y, d.y}), [=](float x, float y) {
                   const float s1 = side(a, b, x, y), s2 = side(b, d, x, y), s3 = side(d, a, x, y);
                   return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
               });
    }
    void RoundRect(Color c, float x0, float y0, float x1, float y1, float r) {
        FillIn(c, x0, y0, x1, y1, [=](float x, float y) {
            // qx and qy are the distances past the corner circles' centres, and 0 in the middle
            // band, so only corners are trimmed. For x0 34, y0 18 and r 6, the sample (35, 19)
            // gives 5 and 5; 50 exceeds 36, so it is outside. A radius of half the height gives
            // fully round ends.
            float qx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
            float qy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
            return x >= x0 && x < x1 && y >= y0 && y < y1 && qx * qx + qy * qy <= r * r;
        });
    }
    // Passes ownership of the surface to the picture. Clearing s_ keeps the destructor from
    // freeing it, and any fill after this does nothing.
    ScreenArt::PicturePtr Take(std::string name) {
        SDL_Surface* s = s_;
        s_ = nullptr;
        return Picture::FromSurface(s, std::move(name));
    }

private:
    // Lays a colour over the pixel with straight, not premultiplied, alpha. Dividing by the
    // resulting alpha keeps edges from darkening: white at 0.5 over an empty pixel stays 255 in
    // each channel with alpha 128. The test on outA avoids dividing by zero when both are
    // transparent.
    void Blend(Uint32& dst, Color c, float a) {
        Uint8 r, g, b, da;
        SDL_GetRGBA(dst, s_->format, &r, &g, &b, &da);
        float outA = a + da / 255.0f * (1 - a);
        auto mix = [&](float src, Uint8 d) {
            return outA > 0 ? Uint8(std::lround((src * a + d / 255.0f * (da / 255.0f) * (1 - a)) / outA * 255)) : 0;
        };
        dst = SDL_MapRGBA(s_->format, mix(c.r, r), mix(c.g, g), mix(c.b, b), Uint8(std::lround(outA * 255)));
    }
    SDL_Surface* s_;
};

// Pictures never change once drawn, and every scene load asks for the same ones:
// the process draws each picture once and every scene thread shares it (pictures
// are only ever read once drawn; a simulation's threads do not even draw).
// A picture is drawn only when something first shows it.
ScreenArt::PicturePtr Cached(const std::string& key, int w, int h, const char* name,
                             std::function<ScreenArt::PicturePtr()> draw) {
    // The lock covers the map lookup and the creation of the entry, since scene threads share
    // both.
    static std::mutex mutex;
    static std::map<std::string, ScreenArt::PicturePtr> cache;
    std::lock_guard<std::mutex> lock(mutex);
    // A new key yields an empty slot, and only then are the size, name and draw function used.
    // Later calls with that key get the first picture whatever they pass, so two different
    // drawings must never share a key.
    auto& slot = cache[key];
    if (!slot) slot = Picture::Deferred(w, h, name, std::move(draw));
    return slot;
}

// Four decimals per channel, with a closing semicolon so that keys can be joined without running
// together. Colours that print alike count as the same colour.
std::string Key(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f,%.4f,%.4f,%.4f;", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace

// The stripes are copied into the closure because drawing may happen long after the caller's
// vector is gone. The direction is part of the key, so the same colours give two separate flags.
ScreenArt::PicturePtr ScreenArt::Flag(const std::vector<Color>& stripes, bool vertical) {
    std::string key = vertical ? "flag|v|" : "flag|h|";
    for (Color c : stripes) key += Key(c);
    return Cached(key, 120, 80, "flag", [stripes, vertical] { return DrawFlag(stripes, vertical); });
}

ScreenArt::PicturePtr ScreenArt::DrawFlag(const std::vector<Color>& stripes, bool vertical) {
    Painter p(120, 80);
    // At least 1, so the divisions below stay valid. An empty list leaves the flag transparent.
    const int n = std::max<int>(1, int(stripes.size()));
    // Edges are computed from the index rather than summed up, so the last stripe ends at the
    // border. Three vertical stripes run 0 to 40, 40 to 80 and 80 to 120.
    for (int i = 0; i < int(stripes.size()); ++i) {
        if (vertical)
            p.Rect(stripes[i], p.w() * i / float(n), 0, p.w() * (i + 1) / float(n), float(p.h()));
        else
            p.Rect(stripes[i], 0, p.h() * i / float(n), float(p.w()), p.h() * (i + 1) / float(n));
    }
    return p.Take("flag");
}

ScreenArt::PicturePtr ScreenArt::HapticIcon(bool on) {
    return Cached(on ? "haptic|on" : "haptic|off", 96, 96, on ? "haptic-on" : "haptic-off",
                  [on] { return DrawHapticIcon(on); });
}

// The two states differ in body colour as well as in marks, and the slash is painted last so that
// it crosses the body.
ScreenArt::PicturePtr ScreenArt::DrawHapticIcon(bool on) {
    Painter p(96, 96);
    const Color body = on ? Color::Hex("#FFC83D") : Color::Hex("#AEB6C8");
    p.RoundRect(body, 34, 18, 62, 78, 6);
    p.RoundRect(Color::Hex("#1C2333"), 38, 25, 58, 66, 3);
    if (on) {
        // Mirrors the strokes about the middle at x 48: the inner pair stands at 26 and 70, the
        // longer outer pair at 16 and 80.
        for (float side : {-1.0f, 1.0f}) {
            p.Line(body, 48 + side * 22, 36, 48 + side * 22, 60, 4);
            p.Line(body, 48 + side * 32, 30, 48 + side * 32, 66, 4);
        }
    } else {
        p.Line(Color::Hex("#FF4D5E"), 20, 20, 76, 76, 7);
    }
    return p.Take(on ? "haptic-on" : "haptic-off");
}

// Keyed by the enum's number, so each troop type has a picture of its own.
ScreenArt::PicturePtr ScreenArt::TroopIcon(TroopType type) {
    return Cached("troop|" + std::to_string(int(type)), 96, 96, "troop", [type] { return DrawTroopIcon(type); });
}

ScreenArt::PicturePtr ScreenArt::DrawTroopIcon(TroopType type) {
    Painter p(96, 96);
    // Darker and one bar more per size; the ultimate troop's as Large's, ringed in gold.
    static constexpr BySize<const char*> kShades{"#2F7BFF", "#2466D6", "#1B4FA8"};
    p.Circle(Color::Hex(kShades[type]), 48, 48, 44);
    const int bars = int(TunedSize(type)) + 1;
    for (int b = 0; b < bars; ++b) {
        // Centres the stack of bars on y 48 with a pitch of 16: one bar sits at 48, two at 40 and
        // 56, three at 32, 48 and 64.
        float y = 48 + (b - (bars - 1) / 2.0f) * 16;
        p.RoundRect(Color::white(), 26, y - 5, 70, y + 5, 5);
    }
    // The ring runs from radius 40 to 46, so it covers the edge of the disc, whose radius is 44.
    if (type == TroopType::Ultimate) p.Ring(Color::Hex("#FFC83D"), 48, 48, 40, 46);
    return p.Take(std::string("troop-") + TroopTypeName(type));
}

// The three colours make up the whole key, so themes that share them share one thumbnail.
ScreenArt::PicturePtr ScreenArt::ThemeThumb(Color sky, Color water, Color ground) {
    return Cached("theme|" + Key(sky) + Key(water) + Key(ground), 160, 120, "theme",
                  [sky, water, ground] { return DrawThemeThumb(sky, water, ground); });
}

ScreenArt::PicturePtr ScreenArt::DrawThemeThumb(Color sky, Color water, Color ground) {
    Painter p(160, 120);
    p.RoundRect(sky, 0, 0, 160, 120, 18);
    p.Rect(water, 0, 60, 160, 90);
    // Slants the bottom corners to stay within the rounded sky behind: at x 0 the ground ends at y
    // 102, and from x 18 inward it reaches 120.
    p.Fill(ground, [](float x, float y) { return y >= 90 && y < 120 - std::max(0.0f, 18 - std::min(x, 160 - x)); });
    p.Circle(Color::Hex("#FFC83D"), 122, 30, 14);
    return p.Take("theme");
}

// The motif and both of its colours join the key, and the "place|" prefix keeps these apart from
// the thumbnails made of the same scene colours.
ScreenArt::PicturePtr ScreenArt::ThemePicture(Color sky, Color water, Color ground, const std::string& motif,
                                              Color a, Color b) {
    return Cached("place|" + motif + Key(sky) + Key(water) + Key(ground) + Key(a) + Key(b), 160, 120, "place",
                  [=] { return DrawThemePicture(sky, water, ground, motif, a, b); });
}

ScreenArt::PicturePtr ScreenArt::DrawThemePicture(Color sky, Color water, Color ground, const std::string& motif,
                                                  Color a, Color b) {
    // Painted back to front: sky, sun, water, bank, then the motif on top. The water and the bank
    // trim their bottom corners as the thumbnail does.
    Painter p(160, 120);
    p.RoundRect(sky, 0, 0, 160, 120, 18);
    p.Circle(Color::Hex("#FFF3C4"), 128, 26, 11);
    p.Fill(water, [](float x, float y) { return y >= 70 && y < 120 - std::max(0.0f, 18 - std::min(x, 160 - x)); });
    // The bank: a slope from the left into the water.
    p.Fill(ground, [](float x, float y) {
        // The bank's top edge drops from y 58 at the left border to about 91.6 at x 96, where the
        // bank stops. Its upper end rises above the water line at 70.
        return y >= 58 + x * 0.35f && y < 120 - std::max(0.0f, 18 - std::min(x, 160 - x)) && x < 96;
    });
    // An upright triangle with its tip at base - h, widening evenly to w at the base.
    auto tri = [&](Color c, float cx, float base, float w, float h) {
        p.Fill(c, [=](float x, float y) { return y <= base && y >= base - h && std::abs(x - cx) <= w / 2 * (y - (base - h)) / h; });
    };
    // The motif is matched by its exact text; a name not listed here gets the round shapes of the
    // last branch.
    if (motif == "crane") {
        p.Line(a, 40, 74, 40, 20, 5);
        p.Line(a, 26, 22, 96, 22, 5);
        p.Line(b, 88, 22, 88, 52, 2);
        p.Rect(b, 82, 52, 96, 62);
        p.Rect(b, 12, 60, 30, 74);
    } else if (motif == "palm") {
        p.Line(a, 34, 80, 44, 52, 5);
        p.Line(a, 44, 52, 50, 30, 4);
        // Angles are in degrees and y grows downward, so negative ones point up. The tips are
        // lowered by a fixed amount relative to the start, which makes the strokes droop.
        for (float ang : {-150.0f, -110.0f, -70.0f, -30.0f, 10.0f}) {
            const float r = ang * kPi / 180;
            p.Line(b, 50, 30, 50 + 26 * std::cos(r), 32 + 22 * std::sin(r) + 12, 6);
        }
        p.Circle(Color::Hex("#FF4D5E"), 112, 86, 7);
    } else if (motif == "chimney") {
        // The top edge has its ridge at x 46, y 46 and falls by half a pixel per pixel to y 69 at
        // the sides.
        p.Fill(a, [](float x, float y) { return y >= 46 + std::abs(x - 46) * 0.5f && y < 82 && x < 92; });
        p.Rect(b, 26, 30, 38, 56);
        p.Rect(b, 60, 36, 70, 58);
        p.Circle(Color::Hex("#FFFFFF80"), 34, 22, 6);
    } else if (motif == "pine") {
        // Both triangles of a tree have their tip at y 40 (84 - 44 and 52 - 12), so the small one
        // caps the large one.
        for (float cx : {28.0f, 52.0f, 74.0f}) {
            tri(a, cx, 84, 26, 44);
            tri(b, cx, 52, 10, 12);
        }
        p.Rect(b, 104, 88, 140, 94);
    } else {
        p.Circle(a, 30, 64, 20);
        p.Circle(b, 58, 56, 18);
        p.Circle(a, 80, 70, 14);
        p.Circle(Color::Hex("#FFC83D"), 46, 80, 5);
    }
    return p.Take("place-" + motif);
}

ScreenArt::PicturePtr ScreenArt::Coin() { return Cached("coin", 96, 96, "coin", [] { return DrawCoin(); }); }

// The darker disc shows as a rim 8 pixels wide around the lighter one.
ScreenArt::PicturePtr ScreenArt::DrawCoin() {
    Painter p(96, 96);
    p.Circle(Color::Hex("#E0A020"), 48, 48, 44);
    p.Circle(Color::Hex("#FFC83D"), 48, 48, 36);
    p.RoundRect(Color::Hex("#E0A020"), 42, 26, 54, 70, 5);
    return p.Take("coin");
}

// The same string serves as cache key and as picture name, so the names of the sets must differ
// from one another.
ScreenArt::PicturePtr ScreenArt::Outfit(AccessoriesType set) {
    const std::string name = std::string("outfit_") + AccessoriesName(set);
    return Cached(name, 160, 160, name.c_str(), [set] { return DrawOutfit(set); });
}

ScreenArt::PicturePtr ScreenArt::LockedTile() {
    return Cached("lockedtile", 160, 160, "lockedtile", [] { return DrawLockedTile(); });
}

ScreenArt::PicturePtr ScreenArt::DrawLockedTile() {
    Painter p(160, 160);
    const Color steel = Color::Hex("#AEB6C8"), dark = Color::Hex("#1C2333");
    p.RoundRect(Color::Hex("#2A3347"), 0, 0, 160, 160, 22);
    // The upper part of a ring from radius 15 to 24, cut at y 72. The body drawn next starts at y
    // 66, so the two overlap and no gap shows between them.
    p.Fill(steel, [](float x, float y) {
        const float d = (x - 80) * (x - 80) + (y - 66) * (y - 66);
        return y < 72 && d <= 24 * 24 && d >= 15 * 15;
    });
    p.RoundRect(steel, 50, 66, 110, 116, 9);
    p.Circle(dark, 80, 86, 7);
    p.Rect(dark, 76.5f, 86, 83.5f, 102);
    return p.Take("lockedtile");
}

ScreenArt::PicturePtr ScreenArt::SpinWheel() {
    return Cached("spinwheel", 256, 256, "spinwheel", [] { return DrawSpinWheel(); });
}

// Segments inside r 86, the track from 86 to 112 (the marker runs at r 99: the
// overlay's radius over its half width), the rim to 126.
ScreenArt::PicturePtr ScreenArt::DrawSpinWheel() {
    // Worked from the outside in, since each disc covers the middle of the one before; the gold
    // left between 112 and 126 is the rim.
    Painter p(256, 256);
    const float c = 128;
    const Color ink = Color::Hex("#1C2333"), gold = Color::Hex("#FFC83D");
    p.Circle(gold, c, c, 126);
    p.Circle(ink, c, c, 112);
    const Color segments[] = {Color::Hex("#FFC83D"), Color::Hex("#2F7BFF"), Color::Hex("#3DDC84"),
                              Color::Hex("#FF7A1A")};
    constexpr int kSegments = 8;
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 2 * kPi * float(k) / kSegments, a1 = 2 * kPi * float(k + 1) / kSegments;
        // Four colours over eight segments, so each colour appears twice, on opposite sides.
        // Capturing by value gives the test its own pair of angles.
        p.Fill(segments[k % 4], [=](float x, float y) {
            const float dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > 86 * 86) return false;
            float a = std::atan2(dy, dx);
            // atan2 returns -pi to pi while the segment bounds run from 0 to 2 pi, so negative
            // angles are lifted by a full turn. Segment 0 starts at the right and, with y
            // downward, the count goes clockwise.
            if (a < 0) a += 2 * kPi;
            return a >= a0 && a < a1;
        });
    }
    // A second pass, so that the dividers lie over both neighbouring colours. The pegs at radius
    // 119 sit midway between 112 and 126.
    for (int k = 0; k < kSegments; ++k) {
        const float a = 2 * kPi * float(k) / kSegments;
        p.Line(Color::white(), c, c, c + 86 * std::cos(a), c + 86 * std::sin(a), 3);
        // A peg on the rim at each segment's edge.
        p.Circle(Color::white(), c + 119 * std::cos(a), c + 119 * std::sin(a), 4);
    }
    // The hub goes on last and hides the point where the dividers meet.
    p.Circle(Color::white(), c, c, 22);
    p.Circle(ink, c, c, 10);
    return p.Take("spinwheel");
}

// The head is the local side's blue with two eyes; each set's hat sits on it in the
// colours its pieces wear on the troops.
ScreenArt::PicturePtr ScreenArt::DrawOutfit(AccessoriesType set) {
    Painter p(160, 160);
    auto hex = [](const char* h) { return Color::Hex(h); };
    const float cx = 80, cy = 100, r = 44;
    p.Circle(hex("#2F7BFF"), cx, cy, r);
    p.Circle(hex("#FFFFFF"), cx - 15, cy + 4, 8);
    p.Circle(hex("#FFFFFF"), cx + 15, cy + 4, 8);
    // The pupils sit one pixel right of and below the eyes' centres, which gives the face a slight
    // glance.
    p.Circle(hex("#1C2333"), cx - 14, cy + 5, 4);
    p.Circle(hex("#1C2333"), cx + 16, cy + 5, 4);
    switch (set) {
        case AccessoriesType::Baseball:
            // Half a disc: the circle is centred on the cut line at cy - 14, so the cap ends at
            // its widest, 46 to either side, just beyond the head's 44.
            p.Fill(hex("#E23B3B"), [=](float x, float y) { return y < cy - 14 && (x - cx) * (x - cx) + (y - cy + 14) * (y - cy + 14) < 46 * 46; });
            // Starts near the middle and runs only to the right, so the peak points sideways.
            p.RoundRect(hex("#F4F6FA"), cx - 6, cy - 22, cx + 64, cy - 12, 5);
            break;
        case AccessoriesType::Gentle:
            p.RoundRect(hex("#20232B"), cx - 58, cy - 40, cx + 58, cy - 30, 5);
            p.Rect(hex("#20232B"), cx - 32, cy - 96, cx + 32, cy - 36);
            // Comes after the crown, so the band lies across its lower end, just above the brim.
            p.Rect(hex("#9B1D3F"), cx - 32, cy - 52, cx + 32, cy - 40);
            break;
        case AccessoriesType::Pirate:
            // An ellipse with half axes of 70 and 40, cut off 8 pixels below its centre so that
            // the lower edge is straight.
            p.Fill(hex("#1E1F26"), [=](float x, float y) {
                const float dx = (x - cx) / 70, dy = (y - (cy - 36)) / 40;
                return y < cy - 28 && dx * dx + dy * dy < 1;
            });
            p.Rect(hex("#FFC83D"), cx - 66, cy - 34, cx + 66, cy - 28);
            p.Circle(hex("#F4F6FA"), cx, cy - 54, 9);
            // Centred on the right eye with radius 11 against the eye's 8, so it hides the eye and
            // its pupil.
            p.Circle(hex("#111216"), cx + 15, cy + 4, 11);
            p.Line(hex("#111216"), cx - 40, cy - 18, cx + 40, cy + 2, 4);
            break;
        case AccessoriesType::Police:
            p.RoundRect(hex("#1F2D55"), cx - 50, cy - 72, cx + 50, cy - 36, 12);
            // The dark band overlaps the lower 4 pixels of the cap above it, and the peak overlaps
            // the band, so no head shows between them.
            p.Rect(hex("#111319"), cx - 46, cy - 40, cx + 46, cy - 28);
            p.RoundRect(hex("#111319"), cx - 40, cy - 30, cx + 40, cy - 22, 4);
            p.Circle(hex("#FFC83D"), cx, cy - 54, 9);
            break;
        case AccessoriesType::SuperBowl:
            p.Fill(hex("#2F7BFF"), [=](float x, float y) { return y < cy + 6 && (x - cx) * (x - cx) + (y - cy + 6) * (y - cy + 6) < 54 * 54; });
            p.Circle(hex("#1A56C8"), cx, cy - 6, 54);
            p.Rect(hex("#F4F6FA"), cx - 6, cy - 60, cx + 6, cy - 10);
            p.Ring(hex("#C9CED8"), cx, cy + 14, 26, 32);
            p.Rect(hex("#C9CED8"), cx - 30, cy + 10, cx + 30, cy + 16);
            break;
        case AccessoriesType::Default:
            p.Fill(hex("#3A4255"), [=](float x, float y) { return y < cy - 12 && (x - cx) * (x - cx) + (y - cy + 10) * (y - cy + 10) < 47 * 47; });
            p.Rect(hex("#4E5870"), cx - 46, cy - 24, cx + 46, cy - 12);
            p.Circle(hex("#4E5870"), cx, cy - 62, 9);
            break;
        case AccessoriesType::Pilot:
            // The cut lies 2 pixels above the circle's centre, so the cap keeps nearly its full
            // width of 96 at the lower edge.
            p.Fill(hex("#7A4A2A"), [=](float x, float y) { return y < cy - 6 && (x - cx) * (x - cx) + (y - cy + 4) * (y - cy + 4) < 48 * 48; });
            // The frames run from radius 9 to 14, and the lenses of radius 9 fill exactly the
            // holes.
            p.Ring(hex("#C9CED8"), cx - 18, cy - 22, 9, 14);
            p.Ring(hex("#C9CED8"), cx + 18, cy - 22, 9, 14);
            p.Circle(hex("#8FD8FF"), cx - 18, cy - 22, 9);
            p.Circle(hex("#8FD8FF"), cx + 18, cy - 22, 9);
            p.Rect(hex("#F4F6FA"), cx - 40, cy + 40, cx + 40, cy + 52);
            break;
        case AccessoriesType::Cowboy:
            // The brim is a flat ellipse, 152 wide and 28 high; the crown and its band are painted
            // over its middle.
            p.Fill(hex("#B5793A"), [=](float x, float y) {
                const float dx = (x - cx) / 76, dy = (y - (cy - 34)) / 14;
                return dx * dx + dy * dy < 1;
            });
            p.RoundRect(hex("#B5793A"), cx - 34, cy - 86, cx + 34, cy - 32, 14);
            p.Rect(hex("#4A2B14"), cx - 34, cy - 48, cx + 34, cy - 38);
            break;
        case AccessoriesType::Egypt:
            // Seven stripes of about 17.14 pixels fill the span from cx - 60 to cx + 60, beginning
            // and ending with the even colour. They cover the head, which is why the face is drawn
            // again afterwards.
            for (int i = 0; i < 7; ++i) {
                const float x0 = cx - 60 + i * 120 / 7.0f;
                p.Rect(hex(i % 2 ? "#1F4FA3" : "#E7B53C"), x0, cy - 50, x0 + 120 / 7.0f, cy + 44);
            }
            // A smaller face of radius 34 on top of the stripes, with its own eyes scaled down to
            // match.
            p.Circle(hex("#2F7BFF"), cx, cy + 6, 34);
            p.Circle(hex("#FFFFFF"), cx - 13, cy + 6, 7);
            p.Circle(hex("#FFFFFF"), cx + 13, cy + 6, 7);
            p.Circle(hex("#1C2333"), cx - 12, cy + 7, 3.5f);
            p.Circle(hex("#1C2333"), cx + 14, cy + 7, 3.5f);
            p.RoundRect(hex("#E7B53C"), cx - 60, cy - 62, cx + 60, cy - 30, 14);
            p.Circle(hex("#C8932A"), cx, cy - 52, 8);
            break;
        case AccessoriesType::Fire:
            // The brim ellipse follows the dome, so its edge passes in front, and the badge is
            // painted over the dome.
            p.Fill(hex("#D7262B"), [=](float x, float y) { return y < cy - 12 && (x - cx) * (x - cx) + (y - cy + 10) * (y - cy + 10) < 50 * 50; });
            p.Fill(hex("#8C1518"), [=](float x, float y) {
                const float dx = (x - cx) / 74, dy = (y - (cy - 14)) / 10;
                return dx * dx + dy * dy < 1;
            });
            p.RoundRect(hex("#FFC83D"), cx - 13, cy - 56, cx + 13, cy - 26, 6);
            break;
        case AccessoriesType::Glad:
            // The crest goes first: it spans cy - 94 to cy - 22, and the dome, whose top is at cy
            // - 58, then hides its lower part.
            p.Fill(hex("#B3122E"), [=](float x, float y) {
                const float dx = (x - cx) / 12, dy = (y - (cy - 58)) / 36;
                return dx * dx + dy * dy < 1;
            });
            p.Fill(hex("#C58B3A"), [=](float x, float y) { return y < cy - 10 && (x - cx) * (x - cx) + (y - cy + 8) * (y - cy + 8) < 50 * 50; });
            p.Rect(hex("#8A5A1F"), cx - 50, cy - 18, cx + 50, cy - 10);
            // Reaches down from the band between the eyes, leaving both of them visible.
            p.Rect(hex("#8A5A1F"), cx - 5, cy - 18, cx + 5, cy + 16);
            break;
        case AccessoriesType::India:
            // Five upright ellipses, 15 pixels apart, each step from the middle standing 8 lower:
            // centres at cy - 70, then cy - 62, then cy - 54. They precede the dome so that it
            // covers their lower ends.
            for (int i = -2; i <= 2; ++i)
                p.Fill(hex(i == 0 ? "#FFF4DC" : "#FFE6B0"), [=](float x, float y) {
                    const float fx = cx + i * 15, fy = cy - 70 + std::abs(i) * 8;
                    const float dx = (x - fx) / 8, dy = (y - fy) / 24;
                    return dx * dx + dy * dy < 1;
                });
            p.Fill(hex("#E8457A"), [=](float x, float y) { return y < cy - 10 && (x - cx) * (x - cx) + (y - cy + 8) * (y - cy + 8) < 50 * 50; });
            p.Line(hex("#C9305F"), cx - 44, cy - 30, cx + 44, cy - 44, 6);
            p.Circle(hex("#FFC83D"), cx, cy - 36, 9);
            p.Circle(hex("#1E9E6A"), cx, cy - 36, 5);
            break;
        // A set without a case here is shown as the bare head.
        default:
            break;
    }
    return p.Take(std::string("outfit_") + AccessoriesName(set));
}

// ---- how to play ---------------------------------------------------------------------------------
// Three small scenes seen from above the player's end, in the field's own colours:
// the water, stone lanes, the sides' troops (a body with its size stripes, a head).

namespace {

// The canvas of these scenes. The water's corner rounding uses it as well, so both follow a
// change, while the scenes' own coordinates are fixed numbers laid out for 360 by 300.
constexpr float kHowW = 360, kHowH = 300;

Color Hx(const char* h) { return Color::Hex(h); }

void Water(Painter& p) {
    // Deep at the near end, lighter far away, in soft bands.
    const Color deep = Hx("#0E6F8C"), light = Hx("#1FB5C9");
    const int bands = 10;
    for (int i = 0; i < bands; ++i) {
        // Divided by one less than the band count, so the first band is exactly the light colour
        // and the last exactly the deep one.
        const float t = float(i) / float(bands - 1);
        const Color c{light.r + (deep.r - light.r) * t, light.g + (deep.g - light.g) * t,
                      light.b + (deep.b - light.b) * t, 1};
        const float y0 = kHowH * float(i) / bands, y1 = kHowH * float(i + 1) / bands;
        p.FillIn(c, 0, y0, kHowW, y1, [=](float x, float y) {
            // The corners are measured on the whole canvas, not on the band. Bands are 30 high and
            // the radius is 26, so only the first and the last one are rounded.
            const float r = 26, qx = std::max({r - x, 0.0f, x - (kHowW - r)}), qy = std::max({r - y, 0.0f, y - (kHowH - r)});
            return y >= y0 && y < y1 && qx * qx + qy * qy <= r * r;
        });
    }
}

/// A stone lane from y0 (far) to y1 (near), its tiles apart by thin joints.
void Lane(Painter& p, float x0, float x1, float y0, float y1) {
    // The darker base shows through wherever no tile is laid, which forms the joints and a 3 pixel
    // border on both sides.
    p.Rect(Hx("#BDB6A6"), x0 - 3, y0, x1 + 3, y1);
    // Tiles of 26 every 30 pixels leave joints of 4. The last one is cut short: from 14 to 150
    // they start at 17, 47, 77, 107 and 137, and the last ends at 148.
    for (float y = y0 + 3; y < y1 - 2; y += 30) p.Rect(Hx("#D9D4C7"), x0, y, x1, std::min(y + 26, y1 - 2));
}

/// A side's end: the rail with its two posts across a lane.
void Rail(Painter& p, float x0, float x1, float y, Color c) {
    p.RoundRect(c, x0 - 4, y - 7, x1 + 4, y + 7, 4);
    p.Circle(Color::white(), x0 - 2, y - 6, 6);
    p.Circle(Color::white(), x1 + 2, y - 6, 6);
}

/// A troop seen from above and behind: feet at (cx, feet), `scale` 1 for a Small one,
/// `stripes` its size, `lean` tips it forward (a push).
void Troop(Painter& p, float cx, float feet, float scale, Color body, int stripes, float lean = 0) {
    // Sizes scale from the feet upward, so troops of different scale stand on the same line when
    // given the same `feet`.
    const float w = 30 * scale, h = 40 * scale, r = 13 * scale;
    // Only the head moves with `lean`; the body stays upright over the feet.
    const float top = feet - h, hx = cx + lean * scale;
    p.Circle(Color{0, 0, 0, 0.18f}, cx, feet - 2, w * 0.55f);  // its shadow
    p.RoundRect(body, cx - w / 2, top, cx + w / 2, feet, w * 0.45f);
    p.Circle(body, cx - w / 2 - 2 * scale, top + 12 * scale, 6 * scale);  // arms
    p.Circle(body, cx + w / 2 + 2 * scale, top + 12 * scale, 6 * scale);
    // Begins 45 percent down the body; at scale 1 the stripes are 4 high with 3 between them.
    for (int i = 0; i < stripes; ++i) {
        const float y = top + h * 0.45f + float(i) * 7 * scale;
        p.RoundRect(Color::white(), cx - w * 0.3f, y, cx + w * 0.3f, y + 4 * scale, 2 * scale);
    }
    p.Circle(Hx("#F3CFA8"), hx, top - r * 0.55f, r);
    // The same circle as the head, limited to its upper part, so the hair follows the head when it
    // leans.
    p.Fill(Hx("#2B2B33"), [=](float x, float y) {  // hair
        const float dx = x - hx, dy = y - (top - r * 0.55f);
        return dx * dx + dy * dy <= r * r && dy < -r * 0.15f;
    });
}

/// A gold arrow from a to b with its head at b.
void Arrow(Painter& p, Vec2 a, Vec2 b, float width, Color c) {
    // The end points must differ, since the length is a divisor, and should lie further apart than
    // the head is long, at 2.6 times the width.
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    const float ux = dx / len, uy = dy / len, head = width * 2.6f;
    const Vec2 base{b.x - ux * head, b.y - uy * head};
    // The shaft stops where the head begins; drawn on to b, its round cap would blunt the tip.
    p.Line(c, a.x, a.y, base.x, base.y, width);
    // The base corners lie off the shaft at right angles, 0.7 of the head's length to either side:
    // width 6 gives a head about 15.6 long and 21.8 wide.
    p.Triangle(c, b, {base.x - uy * head * 0.7f, base.y + ux * head * 0.7f}, {base.x + uy * head * 0.7f, base.y - ux * head * 0.7f});
}

/// The player's finger pressing at (x, y): a white fingertip with a dark edge.
void Finger(Painter& p, float x, float y) {
    const Color edge = Hx("#1C2333");
    // Each part is a dark shape with a white one 3 pixels smaller inside it. The second pair is
    // painted over the first, so the hand overlaps the finger's lower end.
    p.RoundRect(edge, x - 13, y - 4, x + 13, y + 62, 13);
    p.RoundRect(Color::white(), x - 10, y - 1, x + 10, y + 59, 10);
    p.RoundRect(edge, x + 6, y + 30, x + 40, y + 70, 14);
    p.RoundRect(Color::white(), x + 9, y + 33, x + 37, y + 67, 11);
    p.Circle(Hx("#FFE7A8"), x, y + 6, 5);
}

/// Sparkles around a point: four short gold rays and a dot.
void Burst(Painter& p, float cx, float cy, float r, Color c) {
    // Eight rays, 45 degrees apart, alternate between long (0.45 to 1.0 of r) and short (0.55 to
    // 0.85). The middle stays empty, so a figure can be drawn there.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4, r0 = r * (i % 2 ? 0.55f : 0.45f), r1 = r * (i % 2 ? 0.85f : 1.0f);
        p.Line(c, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a), cy + r1 * std::sin(a), 4);
    }
}

/// A five-pointed star, point up.
void Star(Painter& p, float cx, float cy, float r, Color c) {
    // A star repeats every 72 degrees and is mirrored about each point, so testing one edge
    // between a point and the next notch is enough.
    const float sector = 2 * kPi / 5, inner = r * 0.45f;
    // The edge from a point (0, r) to the next notch, in a point's own frame.
    const float nx = inner * std::sin(sector / 2), ny = inner * std::cos(sector / 2);
    p.FillIn(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
        // The arguments of atan2 are arranged so that angle 0 is straight up. A sample 80 degrees
        // clockwise from there folds to 8, its distance from the point at 72.
        const float dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        if (d > r) return false;
        // Fold the angle into half a sector beside the nearest point.
        const float a = std::abs(std::fmod(std::atan2(dx, -dy) + 2 * kPi + sector / 2, sector) - sector / 2);
        // The sample in the frame of its nearest point, with py running out along that point's
        // axis.
        const float px = d * std::sin(a), py = d * std::cos(a);
        return nx * (py - r) - (ny - r) * px <= 0;  // on the centre's side of that edge
    });
}

}  // namespace

// Clamped before the key is made, so a step below 0 or above 2 shares the first or last picture
// instead of adding an entry.
ScreenArt::PicturePtr ScreenArt::HowToPlay(int step) {
    const int i = std::clamp(step, 0, 2);
    return Cached("howto|" + std::to_string(i), int(kHowW), int(kHowH), "howto",
                  [i] { return DrawHowToPlay(i); });
}

ScreenArt::PicturePtr ScreenArt::DrawHowToPlay(int step) {
    Painter p{int(kHowW), int(kHowH)};
    const Color blue = Hx("#2F7BFF"), blueM = Hx("#2466D6"), orange = Hx("#FF7A1A"), gold = Hx("#FFC83D");
    // The water goes down first as the backdrop; it also gives the picture its rounded corners.
    Water(p);
    if (step == 0) {
        // A charged slot at the bottom; its troop carried up onto the lane's platform.
        Lane(p, 200, 270, 14, 150);
        Rail(p, 200, 270, 150, blue);
        p.RoundRect(Hx("#5EC8FF"), 188, 166, 282, 226, 12);
        p.RoundRect(Hx("#9CC8FF"), 194, 172, 276, 220, 9);
        p.Circle(Color{0.14f, 0.40f, 0.84f, 0.75f}, 70, 246, 34);
        p.RoundRect(Hx("#1C2333"), 34, 280, 106, 292, 6);
        p.RoundRect(gold, 37, 282, 103, 290, 4);
        // Dots on a raised path from the slot at (70, 246) to the lane at (235, 196). The sine
        // lifts the middle by up to 40 pixels: at t 0.4 the dot lies near (136, 188).
        for (float t : {0.2f, 0.4f, 0.6f})
            p.Circle(Color{1, 0.78f, 0.24f, 0.9f}, 70 + (235 - 70) * t, 246 + (196 - 246) * t - 40 * std::sin(t * kPi), 5);
        Arrow(p, {178, 170}, {214, 190}, 7, gold);
        Troop(p, 140, 176, 1.35f, blue, 1);
        // After the troop, so that the finger appears to hold it.
        Finger(p, 146, 182);
    } else if (step == 1) {
        // Left: a troop leans into the other side's and shoves it back. Right: two of a
        // size meet and stand up as one of the next size.
        Lane(p, 40, 140, 14, 286);
        Troop(p, 90, 128, 1.0f, orange, 1);
        Troop(p, 90, 196, 1.0f, blue, 1, 0);
        // Placed between the front troop's feet at 128 and the rear one's head, where the two
        // meet.
        Burst(p, 90, 138, 22, gold);
        Arrow(p, {90, 100}, {90, 42}, 6, Color::white());
        // A faint upright bar separates the two halves of this scene.
        p.Rect(Color{1, 1, 1, 0.35f}, 178, 30, 181, 270);
        Lane(p, 220, 320, 14, 286);
        Troop(p, 244, 250, 0.85f, blue, 1);
        Troop(p, 296, 250, 0.85f, blue, 1);
        p.RoundRect(Color::white(), 260, 200, 280, 206, 3);  // the "+"
        p.RoundRect(Color::white(), 267, 193, 273, 213, 3);
        Arrow(p, {270, 186}, {270, 146}, 6, gold);
        // Before the merged troop, so its rays stand out behind the figure.
        Burst(p, 270, 92, 48, gold);
        // The result shows its next size in three ways: a larger scale, the darker blue and two
        // stripes instead of one.
        Troop(p, 270, 124, 1.3f, blueM, 2);
    } else {
        // The far end: a troop over the other side's rail, and the match is won.
        Lane(p, 145, 215, 40, 290);
        Burst(p, 180, 62, 44, gold);
        // The rail precedes the troop, whose feet at 88 lie beyond the rail's centre at 92, so the
        // figure reads as having crossed it.
        Rail(p, 145, 215, 92, orange);
        Troop(p, 180, 88, 1.0f, blue, 1);
        Troop(p, 180, 252, 0.9f, blue, 1);
        Arrow(p, {180, 200}, {180, 130}, 6, Color::white());
        Star(p, 294, 70, 44, gold);
        Star(p, 294, 70, 26, Hx("#FFE7A8"));
        const char* confetti[] = {"#3DDC84", "#FF4D5E", "#5EC8FF", "#FFC83D", "#FFFFFF"};
        // The remainders scatter the dots without a random source, so the picture comes out the
        // same each time: k 1 lands at (287, 183) and k 2 at (324, 156). The five colours repeat
        // once.
        for (int k = 0; k < 10; ++k)
            p.Circle(Hx(confetti[k % 5]), 250 + float((k * 37) % 96), 130 + float((k * 53) % 80), 4);
    }
    return p.Take("howto-" + std::to_string(step));
}

}  // namespace tp
