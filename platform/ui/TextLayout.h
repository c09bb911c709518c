#pragma once
// Lines and styled runs of a UTF-8 text, measured with the UI font.
//
// Rich text understands <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, a few colour
// names (<color=red>), <size=N> and their closing tags; anything else that looks
// like a tag is shown as written. Wrapping breaks at spaces, between CJK
// characters, and inside a word too long for a line. Coordinates are rect units
// with the block's top-left at the origin and y up (baselines are negative).
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

class TextLayout {
public:
    struct Settings {
        int fontSize = 44;
        int style = 0;            // TTF_STYLE_* of untagged text
        bool richText = true;
        bool wrap = true;
        float maxWidth = 0;       // used when wrapping
        float lineSpacing = 1;
        float tagScale = 1;       // scales <size=N> (best fit shrinks tags too)
    };
    struct Run {
        std::string text;
        int size = 0;
        int style = 0;
        bool hasColor = false;
        Color color;
        float x = 0;             // from the line's left end
        float width = 0;
        float ascent = 0;        // of this run's font
        int line = 0;
    };
    struct Line {
        float width = 0;
        float baseline = 0;      // y of the baseline (negative: below the block top)
        float height = 0;
    };

    /// Lays out `text`; false (and empty) when the font is not available.
    bool Build(std::string_view text, const Settings& s);
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<Line>& lines() const { return lines_; }
    float width() const { return width_; }
    float height() const { return height_; }

    /// Rich-text spans before layout: the text with its tags taken out.
    struct Span { std::string text; int size; int style; bool hasColor; Color color; };
    static std::vector<Span> Parse(std::string_view text, const Settings& s);

private:
    std::vector<Run> runs_;
    std::vector<Line> lines_;
    float width_ = 0, height_ = 0;
};

}  // namespace tp
