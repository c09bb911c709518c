/*
 * Checks the reader of the screens file from two sides: the authored file must load, and the same
 * document with one thing wrong must be refused with an exact message. Each bad case starts from a
 * newly parsed copy, changes or removes the value at one JSON pointer and passes the document to
 * FromJson in memory. No temporary file is needed, and the messages therefore begin at the field
 * rather than at a path.
 */
#include "content/ScreensData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace tp {
namespace {

nlohmann::json Authored() {
    std::ifstream in(std::string(TP_SOURCE_DIR) + "/content/data/screens.json");
    return nlohmann::json::parse(in);
}

TEST(ScreensData, TheAuthoredFileReads) {
    std::string error;
    auto d = ScreensData::Load(std::string(TP_SOURCE_DIR) + "/content/data/screens.json", error);
    ASSERT_TRUE(d) << error;
    EXPECT_FLOAT_EQ(d->MathingAnimationHalftime, 0.5f);
    EXPECT_FALSE(d->dummyNames.empty());
    EXPECT_FALSE(d->flags.empty());
}

TEST(ScreensData, ABadFileNamesTheField) {
    // When remove is true the value is ignored, and those cases give nullptr for it.
    struct Case { const char* pointer; nlohmann::json value; bool remove; const char* error; };
    const Case cases[] = {
        {"/timing/NothanksX3Time", nullptr, true, "timing.NothanksX3Time: missing"},
        {"/timing/coinAnimationdelay", -1, false, "timing.coinAnimationdelay: must be a number from 0 to 600"},
        {"/timing/MathingAnimationEase", "Wobbly", false, "timing.MathingAnimationEase: must name an ease such as \"OutBack\""},
        {"/coins/winningCoin", 2.5, false, "coins.winningCoin: must be a whole number from 0 to 1000000"},
        {"/dummyNames/en", nlohmann::json::array(), false, "dummyNames.en: must be a list of at least one name"},
        {"/dummyNames/zh", nullptr, true, "dummyNames.zh: missing"},
        {"/dummyNames/fr", {"Marcel"}, false, "dummyNames: only zh and en"},
        {"/dummyNames", {"Marcel"}, false, "dummyNames: must give a list of names for each language (zh, en)"},
        {"/flags", nlohmann::json::array(), false, "flags: must be a list of at least one flag"},
        {"/flags/0/colors/0", "blue", false, "flags[0].colors: must hold \"#RRGGBB\" texts"},
        {"/plates/targetPosPlayernameVS", nlohmann::json::array({1}), false, "plates.targetPosPlayernameVS: must be [x, y], each from -100000 to 100000"},
        // Every element the builders place, exactly.
        {"/layout/home.Title", nullptr, true, "layout.home.Title: missing"},
        {"/layout/home.Title/at", {2, 0}, false, "layout.home.Title.at: must be [x, y], each from 0 to 1"},
        {"/layout/home.Title/size", {-1, 10}, false, "layout.home.Title.size: must be [x, y], each from 0 to 100000"},
        {"/layout/home.Title/colour", "#FFFFFF", false, "layout.home.Title.colour: unknown field (at, pos, size, step)"},
        {"/layout/home.Titel", {{"pos", {0, 0}}, {"at", {0, 0}}, {"size", {1, 1}}}, false,
         "layout.home.Titel: no screen has this element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json j = Authored();
        // A pointer is split at slashes only, so the dot in home.Title stays part of the key:
        // /layout/home.Title/at leads to layout, then home.Title, then at.
        nlohmann::json::json_pointer p(c.pointer);
        // Throws if the parent is gone from the authored file. The assignment in the other branch
        // creates a missing key instead, which the unknown-field cases such as home.Titel depend
        // on.
        if (c.remove) j.at(p.parent_pointer()).erase(p.back());
        else j[p] = c.value;
        std::string error;
        EXPECT_FALSE(ScreensData::FromJson(j, error));
        // Compares the whole message, so a change of wording or of a limit in the reader has to be
        // made here too.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace tp
