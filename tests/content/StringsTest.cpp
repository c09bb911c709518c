// The string table: the locale's language, one language per column, and the game's
// own texts as written.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Strings.h"
#include "core/GameSettings.h"
#include "tests/fixtures/Language.h"

namespace tp {
namespace {

TEST(Strings, TheFirstLocaleVariableSetDecides) {
    struct Case { const char* all; const char* messages; const char* lang; Language want; };
    const Case cases[] = {
        {"", "", "zh_CN.UTF-8", Language::Chinese},
        {"", "", "zh_TW", Language::Chinese},
        {"", "", "en_GB.UTF-8", Language::English},
        {"", "", "", Language::English},            // nothing set
        {"C", "", "zh_CN.UTF-8", Language::English},  // LC_ALL comes first
        {"", "zh_CN.UTF-8", "de_DE.UTF-8", Language::Chinese},
        {"", "POSIX", "zh_CN", Language::English},
        {"zh_HK.UTF-8", "en_US", "en_US", Language::Chinese},
        {"", "", "ZH_cn", Language::English},  // locale names are case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(lang::FromLocale(c.all, c.messages, c.lang), c.want) << c.all << " | " << c.messages << " | " << c.lang;
}

TEST(Strings, EachColumnIsOneLanguageAndTheGamesOwnTextsStandAsWritten) {
    const StringTable& t = Content::CurrentOrDefault()->strings;
    ASSERT_FALSE(t.rows.empty());
    for (const auto& [key, texts] : t.rows) {
        SCOPED_TRACE(key);
        EXPECT_EQ(test::OtherLanguageIn(texts[0], Language::Chinese), "") << texts[0];
        EXPECT_EQ(test::OtherLanguageIn(texts[1], Language::English), "") << texts[1];
        // A value slot in one column is in the other too.
        EXPECT_EQ(texts[0].find("{}") == std::string::npos, texts[1].find("{}") == std::string::npos);
    }
    const auto zh = [&](const char* key) { return t.Get(key, Language::Chinese); };
    const auto en = [&](const char* key) { return t.Get(key, Language::English); };
    EXPECT_EQ(zh("game.UpgradeLevelPrefix"), "等级");
    EXPECT_EQ(zh("game.FirstWin"), "干的不错！");
    EXPECT_EQ(zh("game.DefaultName"), GameSettings::kDefaultPlayerName);
    EXPECT_EQ(en("game.LevelPrefix"), "LEVEL ");
    EXPECT_EQ(en("game.WaitingForPlayers"), "Waiting for players");
}

}  // namespace
}  // namespace tp
