/*
 * Lays out a label and emits one textured quad for each visible run. layout() rebuilds the block
 * when the key of its inputs differs from the stored one, and shrinks the font under best fit.
 * Populate and inkRect both read that block and apply the alignment themselves, so their placement
 * formulas must stay in step. Populate then picks a real pixel size for each run and scales the
 * texture back to rect units.
 */
#include "platform/ui/Text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontCache.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextureCache.h"

namespace tp {

namespace {

// Pixel sizes are rounded to a coarse ladder so that a text being scaled by a tween
// reuses a handful of rendered strings instead of making one per frame.
int ladderSize(float px) {
    // The steps are 1, 2, 4 and 8 pixels as sizes grow: 45 becomes 46 and 70 becomes 72. The ends
    // are held to the font cache's limits.
    if (px <= 16) return std::max(FontCache::kMinSize, int(std::lround(px)));
    if (px <= 48) return int(std::lround(px / 2)) * 2;
    if (px <= 96) return int(std::lround(px / 4)) * 4;
    return std::min(FontCache::kMaxSize, int(std::lround(px / 8)) * 8);
}

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

int Text::ttfStyle() const {
    switch (fontStyle) {
        case FontStyle::Bold: return TTF_STYLE_BOLD;
        case FontStyle::Italic: return TTF_STYLE_ITALIC;
        case FontStyle::BoldItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        default: return TTF_STYLE_NORMAL;
    }
}

Text::Key Text::currentKey() {
    UiRect r = rectTransform()->rect();
    Key k;
    k.text = text;
    k.fontSize = std::clamp(fontSize, FontCache::kMinSize, FontCache::kMaxSize);
    k.style = ttfStyle();
    // The minimum cannot exceed the size asked, which keeps the search range in layout() valid.
    k.minSize = std::clamp(minFontSize, FontCache::kMinSize, k.fontSize);
    k.rich = richText;
    k.wrap = wrap;
    k.bestFit = bestFit;
    k.lineSpacing = lineSpacing;
    // Dimensions that do not affect the result stay zero, so resizing the rect of an unwrapped
    // text does not force a rebuild.
    k.width = (wrap || bestFit) ? r.width : 0;
    k.height = bestFit ? r.height : 0;
    return k;
}

const TextLayout& Text::layout() {
    Key k = currentKey();
    if (k == key_) return layout_;
    key_ = k;
    TextLayout::Settings s;
    s.style = k.style;
    s.richText = k.rich;
    s.wrap = k.wrap;
    s.maxWidth = std::max(k.width, 0.0f);
    s.lineSpacing = k.lineSpacing;
    auto build = [&](int size) {
        s.fontSize = size;
        // Sizes in tags shrink along with the text: trying 20 for a font size of 40 gives 0.5, and
        // a tag of 60 becomes 30.
        s.tagScale = float(size) / float(k.fontSize);
        layout_.Build(text, s);
        usedSize_ = size;
    };
    build(k.fontSize);
    auto fits = [&] {
        // Half a unit of slack absorbs small differences. Width matters only without wrapping,
        // since wrapped lines are already broken to it.
        return layout_.height() <= k.height + 0.5f && (k.wrap || layout_.width() <= k.width + 0.5f);
    };
    if (k.bestFit && !fits()) {
        // The largest size that fits, by bisection between the minimum and the size asked.
        int lo = k.minSize, hi = k.fontSize - 1;
        // Stays at the minimum when no size fits. From 10 to 43 the first try is 26; a fit raises
        // lo, a miss lowers hi.
        int best = k.minSize;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            build(mid);
            if (fits()) { best = mid; lo = mid + 1; } else { hi = mid - 1; }
        }
        // The last size tried may be one that failed, so the block is rebuilt to hold the chosen
        // one.
        if (usedSize_ != best) build(best);
    }
    return layout_;
}

int Text::usedFontSize() {
    layout();
    return usedSize_;
}

float Text::preferredWidth() {
    // A separate layout leaves the cached block alone. It uses the full font size, whatever best
    // fit would choose.
    TextLayout l;
    TextLayout::Settings s;
    s.fontSize = std::clamp(fontSize, FontCache::kMinSize, FontCache::kMaxSize);
    s.style = ttfStyle();
    s.richText = richText;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    l.Build(text, s);
    return l.width();
}

float Text::preferredHeight() { return layout().height(); }

UiRect Text::inkRect() {
    if (text.empty()) return {};
    const TextLayout& l = layout();
    if (l.lines().empty()) return {};
    UiRect r = rectTransform()->rect();
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + l.height() * 0.5f : r.yMin() + l.height();
    // Starts inside out so that the first line sets both edges.
    float xMin = r.xMax(), xMax = r.xMin();
    for (const auto& line : l.lines()) {
        float left = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        xMin = std::min(xMin, left);
        xMax = std::max(xMax, left + line.width);
    }
    if (xMax <= xMin) return {};
    return {xMin, top - l.height(), xMax - xMin, l.height()};
}

void Text::Populate(UiMesh& mesh, const UiDrawContext& ctx) {
    if (text.empty() || !ctx.cache) return;
    const TextLayout& l = layout();
    if (l.runs().empty()) return;
    UiRect r = rectTransform()->rect();
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + l.height() * 0.5f : r.yMin() + l.height();
    Color base = effectiveColor();
    for (const auto& run : l.runs()) {
        // Blank runs need no quad; the x of later runs already includes their width.
        if (blank(run.text)) continue;
        const auto& line = l.lines()[size_t(run.line)];
        float left = col == 0 ? r.xMin() : col == 1 ? r.center().x - line.width * 0.5f : r.xMax() - line.width;
        float want = float(run.size) * ctx.pixelsPerUnit;
        // At rest a text maps to whole pixels and is copied 1:1; in between it uses the ladder.
        int px = std::fabs(want - std::round(want)) < 0.02f ? std::clamp(int(std::lround(want)), FontCache::kMinSize,
                                                                          FontCache::kMaxSize)
                                                            : ladderSize(want);
        auto tex = ctx.cache->Text(run.text, px, run.style);
        if (!tex.texture) continue;
        // A run of size 20 at 1.5 pixels per unit is rendered at 30, so k is 2/3 and a texture 60
        // pixels wide covers 40 units.
        float k = float(run.size) / float(px);  // real pixels back to rect units
        // The baseline is shared by the line, and adding the run's own ascent lets mixed sizes
        // stand on it.
        float boxTop = top + line.baseline + run.ascent;
        UiRect box{left + run.x, boxTop - float(tex.height) * k, float(tex.width) * k, float(tex.height) * k};
        Color c = base;
        if (run.hasColor) {
            Color t = tint();
            // The tag replaces the text's own colour but not the tint, so a control's state still
            // shows on tagged runs.
            c = {run.color.r * t.r, run.color.g * t.g, run.color.b * t.b, run.color.a * base.a};
        }
        mesh.AddQuad(tex.texture, box, {0, 0, 1, 1}, c);
    }
}

}  // namespace tp
