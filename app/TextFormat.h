#pragma once
// Numbers as the run reports print them.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

namespace tp {

/// A 64-bit hash as the reports and state dumps write it: 16 hex digits.
inline std::string HexHash(uint64_t h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)h);
    return buf;
}

/// One number through a printf format ("%.1f").
inline std::string Formatted(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

/// The opening of an SVG picture `width` by `height` on white, with `title` (its `<`
/// and `&` escaped) in bold at the top, from `left`; the caller closes it.
inline void SvgOpen(std::ostream& o, double width, double height, double left, const std::string& title) {
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    o << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    std::string safeTitle;
    for (char c : title) safeTitle += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    o << "<text x=\"" << left << "\" y=\"28\" font-size=\"17\" font-weight=\"bold\">" << safeTitle << "</text>\n";
}

}  // namespace tp
