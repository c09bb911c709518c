#pragma once
// The UI's font, opened once per (pixel size, style) on the calling thread.
//
// Every text uses one CJK-capable face (WenQuanYi Micro Hei by default) so that
// Chinese and Latin draw alike. Faces belong to the thread that opened them (a
// FreeType face must not be shared between threads) and live until it ends.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace tp {

class FontCache {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMinSize = 4;
    static constexpr int kMaxSize = 400;

    /// The face at `pixelSize` (clamped to kMinSize..kMaxSize) with a TTF_STYLE_* mix,
    /// or null when the font file cannot be opened (one error line per thread).
    static TTF_Font* Get(int pixelSize, int style);
    /// Changes the font file for faces opened from now on (process-wide; call early).
    static void SetFontPath(std::string path);
    static std::string fontPath();
};

}  // namespace tp
