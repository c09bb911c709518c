// The content's JSON reading: the quick path builds exactly the document the full parser
// builds (types included: unsigned, signed, double), and what it does not take still
// parses or fails as the full parser words it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/JsonFields.h"

namespace tp {
namespace {

using nlohmann::json;

// Equal values of equal types all the way down (json's == takes 1 and 1u and 1.0 as one).
void ExpectSame(const json& a, const json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto it = a.begin(); it != a.end(); ++it) {
            ASSERT_TRUE(b.contains(it.key())) << where << "." << it.key();
            ExpectSame(*it, b[it.key()], where + "." + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else {
        ASSERT_EQ(a, b) << where;
        if (a.is_number_float()) {
            ASSERT_EQ(a.get<double>(), b.get<double>()) << where;
        }
    }
}

void ExpectAsFullParser(const std::string& text) {
    json quick;
    const std::string problem = JsonFields::Parse(text, quick);
    try {
        const json full = json::parse(text);
        ASSERT_EQ(problem, "") << text;
        ExpectSame(quick, full, text);
    } catch (const json::exception&) {
        EXPECT_NE(problem, "") << text;
        EXPECT_TRUE(quick.is_null()) << text;
    }
}

TEST(JsonParse, BuildsTheFullParsersDocument) {
    for (const char* text : {
             R"({"a": 1, "b": -1, "c": 0.1, "d": 1e3, "e": -0, "f": 0.0, "g": 2.5E-3, "h": 18446744073709551615})",
             R"({"a": 1, "a": "second"})",  // a repeated key keeps its last value
             R"([true, false, null, [], {}, [[1], {"x": [2.25]}], ""])",
             R"(  {"s": "plain text", "n": 12345678901234}  )",
             // Taken by the full parser only: escapes, UTF-8, a number beyond 64 bits.
             R"({"s": "a\"b\u00e9"})", "{\"s\": \"\xe6\xb0\xb4\"}", R"([184467440737095516150, -9223372036854775809])",
             // Faults, worded by the full parser.
             "", "{", R"({"a": 01})", R"({"a": 1.})", R"({"a": .5})", R"({"a": 1,})", R"([1 2])", R"({"a" 1})",
             R"(tru)", R"({"a": 1} x)", R"({"a": 1e999})", "{\"a\": \"line\nbreak\"}", R"([-])",
         })
        ExpectAsFullParser(text);
    json out;
    EXPECT_EQ(JsonFields::Parse(R"({"a": 1,})", out), "malformed JSON at byte 9");
    EXPECT_EQ(JsonFields::Parse(R"([1e999])", out), "a number is too large");
}

TEST(JsonParse, EveryContentFileAsTheFullParserReadsIt) {
    const auto dir = std::filesystem::path(TP_SOURCE_DIR) / "content" / "data";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        ExpectAsFullParser(text.str());
        ++files;
    }
    EXPECT_GE(files, 7);
}

}  // namespace
}  // namespace tp
