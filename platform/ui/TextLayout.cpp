/*
 * Turns a tagged UTF-8 string into positioned runs in two stages. Parse strips the tags and yields
 * spans of uniform style; Build gets one font per span, cuts the spans into tokens, measures them,
 * fills lines greedily and merges neighbouring tokens into runs. Each token carries the index of
 * its span, which ties it to its style and font through every step. Parse depends only on its
 * arguments, while Build replaces the object's previous result on each call.
 */
#include "platform/ui/TextLayout.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/ui/FontCache.h"

namespace tp {

namespace {

// Length of the UTF-8 sequence starting with byte `c` (1 for a stray byte).
size_t seqLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// The caller must already have cut `n` to the bytes left in `s`, since nothing is checked here.
// For example, the bytes E4 B8 AD give 0x4000 | 0xE00 | 0x2D = U+4E2D.
uint32_t decode(std::string_view s, size_t i, size_t n) {
    auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(s[i + k])); };
    if (n == 1) return b(0);
    if (n == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (n == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Scripts written without spaces: a line may break before any of their characters.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Returns -1 for a non-hex character, which parseColor uses to reject the whole value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        // Only 6 or 8 digits pass. The odd total length also keeps `v[k + 2]` in range in the loop
        // below.
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // Alpha starts at 1 and stays there for the six-digit form: "#FF8000" becomes 1, 128/255
        // (about 0.5), 0, 1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t k = 0; k + 1 < v.size(); k += 2) {
            int hi = hexDigit(v[k + 1]), lo = hexDigit(v[k + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            ch[k / 2] = float(hi * 16 + lo) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    struct Named { const char* name; Color c; };
    static const Named names[] = {
        {"white", {1, 1, 1}}, {"black", {0, 0, 0}}, {"red", {1, 0, 0}}, {"green", {0, 0.5f, 0}},
        {"lime", {0, 1, 0}}, {"blue", {0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f}}, {"cyan", {0, 1, 1}},
        {"magenta", {1, 0, 1}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}},
        {"gray", {0.5f, 0.5f, 0.5f}}, {"purple", {0.5f, 0, 0.5f}},
    };
    for (auto& n : names)
        if (v == n.name) return n.c;
    return std::nullopt;
}

std::optional<int> parseSize(std::string_view v) {
    // At most four digits, so the value cannot exceed 9999 and `n` cannot overflow. Signs, units
    // and zero are rejected too, and the tag is then shown as text.
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n <= 0) return std::nullopt;
    return n;
}

}  // namespace

// Sizes and colours are stacks, so a closing tag returns to the enclosing value; bold and italic
// are depth counters. An unmatched closing tag is removed from the text without effect, and a tag
// left open lasts to the end.
std::vector<TextLayout::Span> TextLayout::Parse(std::string_view text, const Settings& s) {
    std::vector<Span> spans;
    std::vector<int> sizes;
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    std::string cur;
    auto currentStyle = [&] {
        int st = s.style;
        if (bold > 0) st |= TTF_STYLE_BOLD;
        if (italic > 0) st |= TTF_STYLE_ITALIC;
        return st;
    };
    // Must run before a style change, because the collected text takes the style in force at this
    // moment. Empty text makes no span, so adjacent tags leave none behind.
    auto flush = [&] {
        if (cur.empty()) return;
        Span sp{std::move(cur), sizes.empty() ? s.fontSize : sizes.back(), currentStyle(), !colors.empty(),
                colors.empty() ? Color{} : colors.back()};
        spans.push_back(std::move(sp));
        // A moved-from string has an unspecified value, so it is emptied explicitly before reuse.
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") { flush(); ++bold; }
                else if (tag == "/b") { flush(); bold = std::max(0, bold - 1); }
                else if (tag == "i") { flush(); ++italic; }
                else if (tag == "/i") { flush(); italic = std::max(0, italic - 1); }
                else if (tag == "/color") { flush(); if (!colors.empty()) colors.pop_back(); }
                else if (tag == "/size") { flush(); if (!sizes.empty()) sizes.pop_back(); }
                else if (tag.starts_with("color=")) {
                    auto c = parseColor(tag.substr(6));
                    // The value is parsed before flushing, so a bad colour leaves both the stack
                    // and the collected text untouched.
                    if (c) { flush(); colors.push_back(*c); } else known = false;
                } else if (tag.starts_with("size=")) {
                    auto n = parseSize(tag.substr(5));
                    if (n) {
                        flush();
                        // Rounds to the nearest whole size, then limits it to what the font cache
                        // accepts: <size=25> with a tagScale of 0.5 gives 12.5, so 13.
                        sizes.push_back(std::clamp(int(float(*n) * s.tagScale + 0.5f), FontCache::kMinSize,
                                                   FontCache::kMaxSize));
                    } else {
                        known = false;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised tag loses only its '<' to this step; scanning resumes right after it, so
        // a valid tag further on is still found.
        cur.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

namespace {

enum class Kind { Word, Space, Newline };

struct Token {
    std::string text;
    // Index into both `spans` and `fonts`, which Build fills in parallel.
    int span;
    float width;
    Kind kind;
    bool joinPrev;  // a word continuing the previous word across a style change
    bool cjk;
};

// Text that is empty or cannot be measured counts as zero width.
float measure(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return float(w);
}

}  // namespace

bool TextLayout::Build(std::string_view text, const Settings& s) {
    // Cleared before any font is requested, so both failure returns leave an empty layout.
    runs_.clear();
    lines_.clear();
    width_ = height_ = 0;
    // Needed even when every span has its own size: lines without tokens take their height from
    // this font.
    TTF_Font* base = FontCache::Get(s.fontSize, s.style);
    if (!base) return false;
    std::vector<Span> spans = Parse(text, s);
    std::vector<TTF_Font*> fonts;
    for (auto& sp : spans) {
        fonts.push_back(FontCache::Get(sp.size, sp.style));
        if (!fonts.back()) return false;
    }

    // Tokens: words, single CJK characters, spaces and line breaks.
    std::vector<Token> tokens;
    for (int si = 0; si < int(spans.size()); ++si) {
        const std::string& t = spans[size_t(si)].text;
        for (size_t i = 0; i < t.size();) {
            // Cuts a sequence that is truncated at the end of the span, keeping the reads in
            // decode inside the string.
            size_t n = std::min(seqLength(static_cast<unsigned char>(t[i])), t.size() - i);
            uint32_t cp = decode(t, i, n);
            std::string ch = t.substr(i, n);
            i += n;
            // Dropping '\r' makes a CRLF pair count as one line break.
            if (cp == '\r') continue;
            if (cp == '\n') { tokens.push_back({"", si, 0, Kind::Newline, false, false}); continue; }
            if (cp == ' ' || cp == '\t') { tokens.push_back({" ", si, 0, Kind::Space, false, false}); continue; }
            bool cjk = breaksAnywhere(cp);
            if (!cjk && !tokens.empty() && tokens.back().kind == Kind::Word && !tokens.back().cjk &&
                tokens.back().span == si) {
                tokens.back().text += ch;
                continue;
            }
            // The previous word belongs to another span here, as the same-span case was handled
            // above. In "un<b>do</b>" the token "do" joins "un", so no line break can fall between
            // them.
            bool join = !cjk && !tokens.empty() && tokens.back().kind == Kind::Word && !tokens.back().cjk;
            tokens.push_back({ch, si, 0, Kind::Word, join, cjk});
        }
    }
    // Measured only now, when each word is complete, so its width is that of the whole string and
    // not a sum of characters.
    for (auto& tk : tokens) tk.width = tk.kind == Kind::Newline ? 0 : measure(fonts[size_t(tk.span)], tk.text);

    // Greedy lines over units (a word with the pieces joined to it).
    std::vector<std::vector<Token>> lines(1);
    float lineW = 0;
    bool wrappedStart = false;
    // Spaces are placed only once a following word lands on the same line. Those before a wrap,
    // before a newline or at the end of the text are therefore dropped and add no width.
    std::vector<Token> pending;  // spaces waiting for the next word
    auto newLine = [&](bool wrapped) {
        lines.emplace_back();
        lineW = 0;
        pending.clear();
        wrappedStart = wrapped;
    };
    for (size_t i = 0; i < tokens.size();) {
        Token& tk = tokens[i];
        if (tk.kind == Kind::Newline) { newLine(false); ++i; continue; }
        if (tk.kind == Kind::Space) {
            if (!(lines.back().empty() && wrappedStart)) pending.push_back(tk);
            ++i;
            continue;
        }
        size_t end = i + 1;
        float unitW = tk.width;
        while (end < tokens.size() && tokens[end].kind == Kind::Word && tokens[end].joinPrev) unitW += tokens[end++].width;
        float spaceW = 0;
        for (auto& p : pending) spaceW += p.width;
        // With maxWidth 100, 60 used and a space of 5, a unit of 35 just fits, while one of 40
        // makes 105 and wraps. An empty line never wraps here, which avoids leaving a blank line
        // before a long word.
        if (s.wrap && !lines.back().empty() && lineW + spaceW + unitW > s.maxWidth) {
            newLine(true);
        } else {
            for (auto& p : pending) lines.back().push_back(p);
            lineW += spaceW;
        }
        pending.clear();
        if (s.wrap && lines.back().empty() && unitW > s.maxWidth) {
            // Too long for any line: break it between characters.
            for (size_t k = i; k < end; ++k) {
                const std::string& t = tokens[k].text;
                for (size_t j = 0; j < t.size();) {
                    size_t n = std::min(seqLength(static_cast<unsigned char>(t[j])), t.size() - j);
                    Token piece{t.substr(j, n), tokens[k].span, 0, Kind::Word, false, false};
                    piece.width = measure(fonts[size_t(piece.span)], piece.text);
                    j += n;
                    // A character wider than maxWidth still gets a line to itself, because an
                    // empty line is not broken again. `lineW` ends as the width of the last
                    // fragment, so the next word can follow it.
                    if (!lines.back().empty() && lineW + piece.width > s.maxWidth) newLine(true);
                    lines.back().push_back(piece);
                    lineW += piece.width;
                }
            }
        } else {
            for (size_t k = i; k < end; ++k) lines.back().push_back(tokens[k]);
            lineW += unitW;
        }
        i = end;
    }

    // Runs of one style per line, and the line metrics.
    float top = 0;
    for (int li = 0; li < int(lines.size()); ++li) {
        Line line;
        float ascent = 0, descent = 0, skip = 0;
        float x = 0;
        for (auto& tk : lines[size_t(li)]) {
            const Span& sp = spans[size_t(tk.span)];
            TTF_Font* f = fonts[size_t(tk.span)];
            ascent = std::max(ascent, float(TTF_FontAscent(f)));
            // SDL_ttf reports descent as a negative number, so it is negated to compare and add as
            // a distance.
            descent = std::max(descent, float(-TTF_FontDescent(f)));
            skip = std::max(skip, float(TTF_FontLineSkip(f)));
            // Equal neighbouring styles merge even across spans, but a run never crosses a line.
            // Colour is compared only when tagged, as it has no meaning otherwise.
            bool same = !runs_.empty() && runs_.back().line == li && runs_.back().size == sp.size &&
                        runs_.back().style == sp.style && runs_.back().hasColor == sp.hasColor &&
                        (!sp.hasColor || runs_.back().color == sp.color);
            if (same) {
                runs_.back().text += tk.text;
                runs_.back().width += tk.width;
            } else {
                Run r;
                r.text = tk.text;
                r.size = sp.size;
                r.style = sp.style;
                r.hasColor = sp.hasColor;
                r.color = sp.color;
                r.x = x;
                r.width = tk.width;
                r.ascent = float(TTF_FontAscent(f));
                r.line = li;
                runs_.push_back(std::move(r));
            }
            x += tk.width;
        }
        // Still zero when the line holds no tokens, as between two newlines; the base font then
        // supplies the metrics.
        if (skip == 0) {
            ascent = float(TTF_FontAscent(base));
            descent = float(-TTF_FontDescent(base));
            skip = float(TTF_FontLineSkip(base));
        }
        line.width = x;
        // With ascent 40, descent 10, skip 48 and spacing 1, the first baseline is at -40 and the
        // height is max(48, 50) = 50, so the next line of that kind has its baseline at -90.
        // `lineSpacing` scales the step between lines, not the first baseline.
        line.baseline = top - ascent;
        line.height = std::max(skip, ascent + descent) * s.lineSpacing;
        top -= line.height;
        width_ = std::max(width_, x);
        lines_.push_back(line);
    }
    // `top` has gone down by every line's height, so its negation is the total, including the
    // spacing of the last line.
    height_ = -top;
    return true;
}

}  // namespace tp
