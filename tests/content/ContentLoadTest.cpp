// Content checking: the build's own content loads; a broken file is named with its field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/LevelTableReader.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Parsing throws on a missing or malformed file instead of returning null, so a wrong path ends
// the test with an exception rather than handing an empty document on.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// A copy of the build's content folder in a fresh temporary place.
struct ContentCopy {
    // The process id keeps test programs running side by side apart, and the object's address
    // separates copies alive at the same time in one program. An address can come round again in
    // the next loop pass, which works because the destructor has removed the old folder by then.
    fs::path dir = fs::temp_directory_path() / ("tp-content-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(reinterpret_cast<uintptr_t>(this)));
    ContentCopy() {
        fs::create_directories(dir / "data");
        // copy_file without options throws when its target exists, so the folder has to start
        // empty. Only the files named here are copied: one left off the list would be absent from
        // the copy, and a case that edits it would throw in ReadJson.
        for (const char* f : {"levels_normal.json", "levels_easier.json", "match.json", "screens.json", "strings.json", "themes.json",
                              "troops.json"})
            fs::copy_file(Content::DefaultDir() / "data" / f, dir / "data" / f);
    }
    // Also runs when an ASSERT ends a test early, since that is an ordinary return. The named pipe
    // that one test puts in the folder is unlinked here without being opened.
    ~ContentCopy() { fs::remove_all(dir); }
    // Parses the file, lets the caller change the document and writes the whole of it back, so it
    // works only while the file is still valid JSON. The unnamed output stream closes at the end
    // of its statement, which completes the file before Content::Read opens it.
    void Edit(const char* file, const std::function<void(json&)>& change) {
        json j = ReadJson(dir / "data" / file);
        change(j);
        std::ofstream(dir / "data" / file) << j.dump(1);
    }
    // Replaces the file with the bytes as given, for text that a json value could not produce: a
    // cut-off object, an invalid UTF-8 byte or a number too large for a double.
    void Write(const char* file, const std::string& text) { std::ofstream(dir / "data" / file) << text; }
};

TEST(ContentLoad, BuiltContentLoadsAndGrowsFromOneNarrowLaneToThreeWithWideOnes) {
    std::string error;
    auto c = Content::Read(Content::DefaultDir(), &error);
    ASSERT_TRUE(c) << error;
    for (const LevelData* d : {c->normalLevels.get(), c->easierLevels.get()}) {
        // Stops the test on a short table, because front() below is undefined on an empty list.
        ASSERT_GE(d->m_levelDataList.size(), 20u);
        const Levels& first = d->m_levelDataList.front();
        EXPECT_EQ(first.lane_S, 1);
        EXPECT_EQ(first.numberOfLanes(), 1);
        bool threeWithWide = false;
        // Both conditions must hold in one row: three lanes in one row and a lane_L in another do
        // not count. The && is evaluated before the |=, so the flag stays true once a row has
        // qualified.
        for (const Levels& r : d->m_levelDataList) threeWithWide |= r.numberOfLanes() == 3 && r.lane_L > 0;
        EXPECT_TRUE(threeWithWide);
    }
    EXPECT_EQ(c->match.botSequence.size(), 100u);
}

TEST(ContentLoad, BrokenFilesAreNamedWithTheirField) {
    struct Case {
        const char* file;
        // Takes the whole copy rather than a parsed document, because some cases delete the file
        // or write text that is not JSON.
        std::function<void(ContentCopy&)> breakIt;
        // Must come directly after the data folder's path in the message. The message may run on
        // past it, so a case can leave out a byte position or the end of a sentence.
        const char* expected;
    };
    // Array positions in these texts count from zero, while byte positions count from one: in
    // {"timing": {,}} the opening brace is byte 1, the inner brace byte 12 and the stray comma
    // byte 13.
    const Case cases[] = {
        {"levels_normal.json", [](ContentCopy& c) { fs::remove(c.dir / "data" / "levels_normal.json"); },
         "levels_normal.json: cannot be read"},
        {"levels_easier.json", [](ContentCopy& c) { c.Write("levels_easier.json", "{\"upgradeValue_S\": 0.1,"); },
         "levels_easier.json: malformed JSON"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"][3].erase("lane_S"); }); },
         "levels_normal.json: m_levelDataList[3].lane_S: missing"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"][0]["Obstacle_L"] = 1.5; }); },
         "levels_normal.json: m_levelDataList[0].Obstacle_L: expected an integer"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["m_levelDataList"] = json::array(); }); },
         "levels_normal.json: m_levelDataList: the level table is empty"},
        {"levels_normal.json",
         [](ContentCopy& c) {
             // Both fields are set so that the sum is 3 whatever the built file holds. Neither
             // exceeds 2 by itself, so it takes the check on the sum to refuse the row, and the
             // message is filed under Obstacle_M.
             c.Edit("levels_normal.json", [](json& j) {
                 j["m_levelDataList"][0]["Obstacle_M"] = 2;  // one narrow lane offers two spots
                 j["m_levelDataList"][0]["Obstacle_L"] = 1;
             });
         },
         "levels_normal.json: m_levelDataList[0].Obstacle_M: Obstacle_M + Obstacle_L = 3 is more than the 2"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["upgradeValue_M"] = 0; }); },
         "levels_normal.json: upgradeValue_M: must be positive"},
        {"levels_normal.json",
         [](ContentCopy& c) { c.Edit("levels_normal.json", [](json& j) { j["upgradeValue_M"] = 0.15; }); },
         "levels_normal.json: upgradeValue_M: 0.15 adds up inexactly: upgrade 6 would not raise the level; use a "
         "step such as 0.125 or 0.25"},
        {"levels_easier.json",
         [](ContentCopy& c) { c.Edit("levels_easier.json", [](json& j) { j["aiHardRange_Min"] = 9; }); },
         "levels_easier.json: aiHardRange_Min: greater than aiHardRange_Max"},
        {"levels_normal.json",
         [](ContentCopy& c) {
             // 3 + 1 is already over the limit of three before lane_S is added, while each number
             // alone is within 0 to 3. The error is filed under lane_S although the edit touches
             // the other two fields.
             c.Edit("levels_normal.json", [](json& j) {
                 j["m_levelDataList"][2]["lane_M"] = 3;  // four lanes, whatever the row had
                 j["m_levelDataList"][2]["lane_L"] = 1;
             });
         },
         "levels_normal.json: m_levelDataList[2].lane_S: lane_S + lane_M + lane_L must be 1 to 3"},
        {"match.json", [](ContentCopy& c) { c.Edit("match.json", [](json& j) { j["GameManager"]["materials"].erase("BodyM_BOTMat"); }); },
         "match.json: GameManager.materials.BodyM_BOTMat: missing"},
        {"match.json",
         [](ContentCopy& c) { c.Edit("match.json", [](json& j) { j["BOTTemplate"]["troopSequenceShort"][4] = 3; }); },
         "match.json: BOTTemplate.troopSequenceShort[4]: expected a size code 0, 1 or 2"},
        {"match.json", [](ContentCopy& c) { c.Edit("match.json", [](json& j) { j["camera"]["wideFieldOfView"] = 0; }); },
         "match.json: camera.wideFieldOfView: must lie between 1 and 179 degrees"},
        {"themes.json", [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themeSettings"] = json::array(); }); },
         "themes.json: themeSettings: needs at least one row"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themeSettings"][2]["themeIndex"] = 99; }); },
         "themes.json: themeSettings[2].themeIndex: no theme 99"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themeSettings"][2]["maxLevel"] = 1; }); },
         "themes.json: themeSettings[2].maxLevel: must be more than the row before"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][1]["palette"].erase("leaf"); }); },
         "themes.json: themes[1].props[0].kind: needs the colour \"leaf\" in the palette"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][0]["props"][0]["kind"] = "castle"; }); },
         "themes.json: themes[0].props[0].kind: \"castle\" is not a kind of prop"},
        // The string table: both columns of exactly the texts the game shows.
        {"strings.json", [](ContentCopy& c) { c.Edit("strings.json", [](json& j) { j["home.PlayButton"].erase("en"); }); },
         "strings.json: home.PlayButton: missing \"en\""},
        {"strings.json", [](ContentCopy& c) { c.Edit("strings.json", [](json& j) { j.erase("pause.Resume"); }); },
         "strings.json: pause.Resume: missing"},
        {"strings.json", [](ContentCopy& c) { c.Edit("strings.json", [](json& j) { j["game.FirstWin"]["zh"] = 3; }); },
         "strings.json: game.FirstWin.zh: must be a text of 1 to 400 bytes"},
        {"strings.json",
         [](ContentCopy& c) { c.Edit("strings.json", [](json& j) { j["home.PlayButton"]["fr"] = "JOUER"; }); },
         "strings.json: home.PlayButton.fr: unknown column (zh, en)"},
        {"strings.json",
         [](ContentCopy& c) { c.Edit("strings.json", [](json& j) { j["home.PlayButon"] = {{"zh", "x"}, {"en", "x"}}; }); },
         "strings.json: home.PlayButon: the game shows no such text"},
        {"strings.json", [](ContentCopy& c) { c.Write("strings.json", "{\"home.Title\": {\"zh\": \"\xff\"}}"); },
         "strings.json: malformed JSON at byte 24"},
        {"screens.json", [](ContentCopy& c) { c.Write("screens.json", "{\"timing\": {,}}"); },
         "screens.json: malformed JSON at byte 13"},
        // A prop far away (or huge) would vanish from the scenery without a word.
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][0]["props"][1]["at"] = {1e30, 0}; }); },
         "themes.json: themes[0].props[1].at: expected [x, y], each from -50 to 50"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][0]["props"][1]["scale"] = 1e30; }); },
         "themes.json: themes[0].props[1].scale: must be positive and at most 10"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][0]["props"][1]["scale"] = 0; }); },
         "themes.json: themes[0].props[1].scale: must be positive and at most 10"},
        {"themes.json",
         [](ContentCopy& c) { c.Edit("themes.json", [](json& j) { j["themes"][0]["props"][1]["rot"] = -1e30; }); },
         "themes.json: themes[0].props[1].rot: must be from -360 to 360"},
        {"troops.json", [](ContentCopy& c) { c.Edit("troops.json", [](json& j) { j["sizes"][1]["mass"] = 0; }); },
         "troops.json: sizes[1].mass: must be positive"},
        {"troops.json",
         [](ContentCopy& c) { c.Edit("troops.json", [](json& j) { std::swap(j["sizes"][0], j["sizes"][2]); }); },
         "troops.json: sizes[0].troopType: expected \"Small\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        // A fresh copy for each case, so that one case's damage cannot cause or hide the error of
        // the next.
        ContentCopy copy;
        k.breakIt(copy);
        std::string error;
        EXPECT_FALSE(Content::Read(copy.dir, &error));
        // Joining the folder and the expected text into one search string checks that the message
        // gives the file's full path and that the field and reason follow it at once. Finding the
        // parts separately would accept them in any order.
        EXPECT_NE(error.find((copy.dir / "data").string() + "/" + k.expected), std::string::npos) << error;
        // An error is one line, even when the JSON parser's own wording lies behind it.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Numbers a hostile or careless file may hold: each is refused with its field named,
// before anything sizes a list, overflows a sum or reaches the physics by it.
TEST(ContentLoad, NumbersOutsideTheirMeaningsRangeAreRefused) {
    // The number is kept as text because it has to reach the reader exactly as spelled. A value
    // such as 1e400 fits no double, so it could not be stored in a json document and written out
    // again.
    struct Case {
        const char* file;
        std::function<void(json&)> place;  // sets the field to the marker "@"
        const char* number;                // the marker is replaced by this text
        const char* expected;
    };
    // These three build the function that plants the marker: in the first level row, at the top of
    // a level table, or in the second troop size. Each captures only the pointer to the field
    // name, which stays valid because the callers pass string literals.
    const auto row = [](const char* field) { return [field](json& j) { j["m_levelDataList"][0][field] = "@"; }; };
    const auto top = [](const char* field) { return [field](json& j) { j[field] = "@"; }; };
    const auto size = [](const char* field) { return [field](json& j) { j["sizes"][1][field] = "@"; }; };
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if it were
    // cut to a signed int, so the range has to be checked on the value as parsed. 1e400 already
    // fails in parsing, before any field is looked at, which is why its message names the file
    // alone.
    const Case cases[] = {
        {"levels_normal.json", row("Tier1_Freq_BOT"), "18446744073709551615",
         "m_levelDataList[0].Tier1_Freq_BOT: must be from 0 to 1000"},
        {"levels_normal.json", row("Tier3_Freq_Player"), "-1", "m_levelDataList[0].Tier3_Freq_Player: must be from 0"},
        {"levels_normal.json", row("lane_M"), "2147483647", "m_levelDataList[0].lane_M: must be a whole number from 0 to 3"},
        {"levels_normal.json", row("maxLevel"), "18446744073709551615", "m_levelDataList[0].maxLevel: must be a whole number"},
        {"levels_normal.json", row("Obstacle_L"), "-2147483648", "m_levelDataList[0].Obstacle_L: must be a whole number"},
        {"levels_normal.json", row("AI_DeploymentTime_G23"), "-0.5", "m_levelDataList[0].AI_DeploymentTime_G23: must be from 0"},
        {"levels_normal.json", row("RespawnRate_Tier2"), "-3", "m_levelDataList[0].RespawnRate_Tier2: must be a whole number"},
        {"levels_normal.json", row("AI_DeploymentTime"), "1e400", "levels_normal.json: a number is too large"},
        {"levels_easier.json", top("upgradeCost_M"), "-150", "upgradeCost_M: must be from 0 to 1000000"},
        {"levels_easier.json", top("upgradeValue_L"), "1e30", "upgradeValue_L: must be positive and at most 10"},
        {"levels_easier.json", top("aiNormalRange_Max"), "1e30", "aiNormalRange_Max: must be from 0 to 100"},
        {"levels_easier.json", top("EasyGame_Condition"), "-2147483648", "EasyGame_Condition: must be a whole number"},
        {"troops.json", size("speed"), "0", "sizes[1].speed: must be positive"},
        {"troops.json", size("mass"), "2147483647", "sizes[1].mass: must be positive and at most 1000"},
        {"troops.json", size("colliderSize"), "[1e300, 0.5]", "sizes[1].colliderSize: expected [width, depth]"},
        {"troops.json", size("stripes"), "18446744073709551615", "sizes[1].stripes: must be a whole number from 0 to 5"},
        {"match.json", [](json& j) { j["GameManager"]["cameraStartPosition"] = "@"; }, "[0, 1e300, 0]",
         "GameManager.cameraStartPosition: coordinates must be from -1000 to 1000"},
        {"match.json", [](json& j) { j["LevelManager_Game"]["m_level"] = "@"; }, "18446744073709551615",
         "LevelManager_Game.m_level: must be a whole number from 1 to 100000"},
        {"screens.json", [](json& j) { j["timing"]["NothanksX3Time"] = "@"; }, "1e30",
         "timing.NothanksX3Time: must be a number from 0 to 600"},
        {"screens.json", [](json& j) { j["coins"]["CoinsLL"] = "@"; }, "18446744073709551615",
         "coins.CoinsLL: must be a whole number"},
        {"screens.json", [](json& j) { j["plates"]["startPosPlayername1"] = "@"; }, "[1e300, 0]",
         "plates.startPosPlayername1: must be [x, y]"},
        {"screens.json", [](json& j) { j["timing"]["coinAnimationdelay"] = "@"; }, "1e400", "screens.json: a number is too large"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " " + k.number);
        ContentCopy copy;
        json j = ReadJson(copy.dir / "data" / k.file);
        k.place(j);
        std::string text = j.dump(1);
        // The dumped marker is three characters, the quotes included, so replacing all three
        // leaves a bare number or list: "mass": "@" becomes "mass": 2147483647. Only the first
        // marker is replaced, and if place set none, find returns npos and replace throws.
        text.replace(text.find("\"@\""), 3, k.number);
        copy.Write(k.file, text);
        std::string error;
        EXPECT_FALSE(Content::Read(copy.dir, &error));
        // The field and the file are looked for separately here, because most of the expected
        // texts begin at the field and leave out the file name and path.
        EXPECT_NE(error.find(k.expected), std::string::npos) << error;
        EXPECT_NE(error.find(k.file), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    // Something other than a regular file in a content file's place is refused at once.
    ContentCopy copy;
    // mkfifo fails when the name is already taken, so the copied file has to go first.
    fs::remove(copy.dir / "data" / "troops.json");
    // Opening a pipe for reading normally waits until some writer opens it, so a reader that did
    // not look at the kind of file first would hang here instead of failing. Mode 0600 lets the
    // owner read it, which keeps missing permission from being the reason for the refusal.
    ASSERT_EQ(::mkfifo((copy.dir / "data" / "troops.json").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(Content::Read(copy.dir, &error));
    EXPECT_NE(error.find("troops.json: cannot be read (not a regular file)"), std::string::npos) << error;
}


// A value or key of 100,000 bytes is quoted cut, with its length: the line stays one
// that a person can read.
TEST(ContentLoad, AHugeBadValueIsQuotedCut) {
    // The lambdas below hold this string by reference, so it must be declared before the cases and
    // outlive them.
    const std::string huge(100000, 'x');
    struct Case {
        const char* file;
        std::function<void(json&)> edit;
        // Where the temporary path or the key's position makes the start of the message awkward to
        // spell out, the case gives only the part that shows the length and the reason.
        const char* expected;
    };
    const Case cases[] = {
        {"themes.json", [&](json& j) { j["themes"][0]["props"][0]["kind"] = huge; },
         "themes[0].props[0].kind: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (100000 bytes) is not a kind of prop"},
        {"themes.json", [&](json& j) { j["themes"][0]["palette"][huge] = 5; }, "(a key of 100000 bytes): expected a text"},
        {"strings.json", [&](json& j) { j[huge] = {{"zh", "x"}, {"en", "x"}}; },
         "(a key of 100000 bytes): the game shows no such text"},
        {"screens.json", [&](json& j) { j["layout"][huge] = 1; }, "(a key of 100000 bytes): no screen has this element"},
        {"levels_normal.json", [&](json& j) { j["allRewardDatas"]["allRewards"][1]["ID"] = huge; },
         "...\" (100000 bytes)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        ContentCopy copy;
        // Each edit leaves valid JSON, so the refusal comes from the checks on the fields and not
        // from the parser.
        copy.Edit(k.file, k.edit);
        std::string error;
        EXPECT_FALSE(Content::Read(copy.dir, &error));
        // The printed message is cut as well, so that a failure of this very rule does not flood
        // the test log with 100,000 characters.
        EXPECT_NE(error.find(k.expected), std::string::npos) << error.substr(0, 400);
        // The bound covers the whole message, temporary path included. Quoting the value or key
        // uncut even once would put it past 100,000.
        EXPECT_LT(error.size(), 400u);
    }
}
// Unlike Content::Read, which the other tests use to get a result of their own, Load changes what
// Content::Current returns for the whole program.
TEST(ContentLoad, FailedLoadKeepsTheInstalledContent) {
    std::string error;
    // The first load has to succeed, otherwise the comparison at the end could hold with nothing
    // installed at all.
    ASSERT_TRUE(Content::Load(Content::DefaultDir(), &error)) << error;
    auto before = Content::Current();
    EXPECT_FALSE(Content::Load("/nonexistent/tidepush-content", &error));
    // Catches a Load that replaces or drops the installed content before it knows that the new
    // folder can be read.
    EXPECT_EQ(Content::Current(), before);
}

}  // namespace
}  // namespace tp
