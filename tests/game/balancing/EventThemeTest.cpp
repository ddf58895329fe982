/*
 * Checks how the event theme database chooses a current theme, what it returns for themes it
 * doesn't list, and how a theme hands out colours and map pictures. Most tests parse a short YAML
 * text into a database of their own. GetTheme called with true may change which theme is current,
 * so the order of calls inside a test matters. The last test instead walks the shipped themes of
 * the shared instance.
 */
#include <gmock/gmock.h>

#include "bake/Bake.h"
#include "engine/assets/Type.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "support/EngineTest.h"

namespace {

using EventThemes = EngineTest;

EventThemeDatabase Database(std::string_view yaml) {
    EventThemeDatabase database;
    Values::Read(database, Bake::ParseYaml(yaml, "test"), {});
    return database;
}

constexpr std::string_view DefaultAndChristmas = R"(eventThemes:
  - {theme: Default, themeData: {titleColour: "#111111", themeColours: [{title: white, background: black}]}}
  - {theme: Christmas, themeData: {bannerColour: "#C8324B", themeColours: [{title: white, background: black}]}})";

// The fallback replaces a whole theme, not single fields. Christmas has no titleColour and reads
// White, although Default sets #111111.
TEST_F(EventThemes, TheFirstListedThemeAskedForStaysCurrentAndTheOthersFallBackOnTheDefault) {
    EventThemeDatabase database = Database(DefaultAndChristmas);
    const EventThemeData* christmas = database.GetTheme(EventTheme::Christmas, true);
    ASSERT_TRUE(christmas);
    EXPECT_EQ(christmas->BannerColour(), Colour::FromHex("#C8324B"));
    EXPECT_EQ(christmas->TitleColour(), Colour::White());
    EXPECT_EQ(database.CurrentTheme(), EventTheme::Christmas);

    // Valentines isn't listed, so Default's data comes back, and Christmas stays current even
    // though this call may set a theme.
    const EventThemeData* valentines = database.GetTheme(EventTheme::Valentines, true);
    ASSERT_TRUE(valentines);
    EXPECT_EQ(valentines->TitleColour(), Colour::FromHex("#111111"));
    EXPECT_EQ(database.CurrentTheme(), EventTheme::Christmas);
    EXPECT_EQ(database.GetTheme(), christmas);
}

TEST_F(EventThemes, AFirstCallForAnUnlistedThemeFindsNothingUntilAListedOneIsAskedFor) {
    EventThemeDatabase database = Database(DefaultAndChristmas);
    EXPECT_EQ(database.GetTheme(EventTheme::Witches, true), nullptr);
    // Default is also what CurrentTheme reports while nothing is set, so only the null from
    // GetTheme() tells the two states apart.
    EXPECT_EQ(database.CurrentTheme(), EventTheme::Default);
    EXPECT_EQ(database.GetTheme(), nullptr);

    EXPECT_NE(database.GetTheme(EventTheme::Christmas, true), nullptr);
    EXPECT_EQ(database.CurrentTheme(), EventTheme::Christmas);
    // Without being allowed to set one, nothing becomes current.
    EventThemeDatabase untouched = Database(DefaultAndChristmas);
    // Leaving the flag out must act like false. Had either call set Christmas, GetTheme() below
    // would not be null.
    EXPECT_EQ(untouched.GetTheme(EventTheme::Christmas, false), untouched.GetTheme(EventTheme::Christmas));
    EXPECT_EQ(untouched.GetTheme(), nullptr);
}

TEST_F(EventThemes, PromptsTakeTheColourPairsInTurnAndFlavoursOutsideTheListAreNone) {
    EventThemeDatabase database = Database(R"(eventThemes:
  - {theme: Default, themeData: {mapFlavour: [paw, star], themeColours: [
      {title: white, background: "#000001"}, {title: white, background: "#000002"},
      {title: white, background: "#000003"}]}})");
    const EventThemeData* theme = database.GetTheme(EventTheme::Default, true);
    std::vector<int> backgrounds;
    // Five calls over three pairs show the wrap to the first pair. The blue channel tells them
    // apart: #000002 gives 2/255, and rounding brings back 2 where truncation could give 1.
    for (int prompt = 0; prompt < 5; ++prompt)
        backgrounds.push_back(static_cast<int>(std::lround(theme->GetColour().BackgroundColour.b * 255)));
    EXPECT_THAT(backgrounds, testing::ElementsAre(1, 2, 3, 1, 2));

    EXPECT_EQ(theme->GetMapFlavour(-1), nullptr);
    EXPECT_EQ(theme->GetMapFlavour(2), nullptr);
    EXPECT_NE(theme->GetMapFlavour(1), nullptr);
}

TEST_F(EventThemes, EveryShippedThemeHasItsColoursPairsAndMapPictures) {
    const auto database = EventThemeDatabase::Instance();
    // Walking the enum means that a new EventTheme value without a shipped theme fails here.
    for (const EventTheme theme : EnumValues<EventTheme>()) {
        const auto pair = std::ranges::find(database->EventThemes(), theme, &ThemePair::Theme);
        ASSERT_NE(pair, database->EventThemes().end()) << EnumName(theme);
        const EventThemeData* data = pair->ThemeData.get();
        ASSERT_TRUE(data) << EnumName(theme);
        EXPECT_FALSE(data->ThemeColours().empty()) << EnumName(theme);
        EXPECT_GE(data->MapFlavourCount(), 2) << EnumName(theme);
        EXPECT_NE(data->BannerColour(), Colour::White()) << EnumName(theme);
    }
}

}  // namespace
