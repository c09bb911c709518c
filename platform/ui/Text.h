#pragma once
// A UTF-8 label drawn with the UI font, optionally with rich-text tags.
//
// The layout is kept until something that changes it changes (the text, the size,
// the style, the rect's width when wrapping); colour and alpha changes are free.
// Strings are rendered at the real pixel size they appear at, so small texts on a
// small window stay sharp and cheap. A tagged colour replaces `color`'s red, green
// and blue; its alpha is multiplied by `color`'s, so fading a text fades its
// tagged runs too.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace tp {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 44;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rect's width; otherwise lines run past it.
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    /// Shrinks the font (down to `minFontSize`) until the text fits the rect.
    bool bestFit = false;
    int minFontSize = 10;

    void Populate(UiMesh& mesh, const UiDrawContext& ctx) override;

    /// The laid-out block for the current rect (rect units).
    const TextLayout& layout();
    /// The font size actually used (below `fontSize` under best fit).
    int usedFontSize();
    /// Width of the text on one line without wrapping, and height at the rect's width.
    float preferredWidth();
    float preferredHeight();
    /// Where the laid-out lines lie in the rect (rect units): the ink's box, not the
    /// rect; empty for an empty text.
    UiRect inkRect();

private:
    struct Key {
        std::string text;
        int fontSize = -1, style = 0, minSize = 0;
        bool rich = false, wrap = false, bestFit = false;
        float lineSpacing = 0, width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    Key currentKey();
    int ttfStyle() const;

    TextLayout layout_;
    Key key_;
    int usedSize_ = 0;
};

}  // namespace tp
