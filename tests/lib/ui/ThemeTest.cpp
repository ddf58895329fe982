/*
 * Checks how named colours, text styles and fonts are looked up. The lists are shared singletons
 * that come from the config manager, so clearing the configuration or loading an override set
 * changes what later lookups see. A style's colour follows whichever override set is active when
 * it is read.
 */
#include "bake/Bake.h"
#include "engine/base/Utf.h"
#include "engine/text/DynamicFont.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/text/localisation/LanguageDetails.h"
#include "lib/ui/theme/CustomStylesList.h"
#include "lib/ui/theme/GlobalFontList.h"
#include "support/EngineTest.h"

namespace Ombrel::UI {
namespace {

using Theme = EngineTest;

TEST_F(Theme, TakesColoursFromTheActiveOverrideSetAndOtherwiseFromTheBase) {
    const auto colours = MasterColourList::Instance();
    const Colour ink = colours->GetColour("ink").Colour;
    LoadFields(*colours, Bake::ParseYaml(
                             "overrideColourSets: [{name: Night, overrideColours: {highlight: '#0000FF80'}}]", "test"));
    int changes = 0;
    colours->OverrideSetChanged.Subscribe(nullptr, [&] { ++changes; });

    colours->SetActiveOverride("Night");
    // "Noon" names no set and index 1 lies past the single loaded one, so both calls are logged
    // and leave Night active without raising the event.
    colours->SetActiveOverride("Noon");
    colours->SetActiveOverride(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Logged("Couldn't find colour override set with name 'Noon'") + Logged("outside bounds"), 2);
    // The argument 1 does not replace the override's own alpha of 0x80. For "ink", which Night
    // lacks, the argument becomes the alpha.
    EXPECT_EQ(CustomStylesList::Instance()->GetStyle("Name").Colour.Over(1), Colour::FromHex("#0000FF80"));
    EXPECT_EQ(colours->GetColour("ink").Over(0.5f), ink.WithAlpha(0.5f));

    colours->UnsetActiveOverride();
    EXPECT_EQ(CustomStylesList::Instance()->GetStyle("Name").Colour.Over(1), colours->GetColour("breedingEdge").Colour);
    EXPECT_EQ(colours->GetColour("puce").Colour, (Colour{1, 0, 1, 1}));
}

TEST_F(Theme, KeepsTheColourAndFontListsOfTheFirstAskingWhileCustomStylesAreAskedForAfresh) {
    // Fetched before the clear, so this is the instance that is remembered. The colour list is
    // first asked for after the clear in this test, and that null answer is remembered too.
    const auto fonts = GlobalFontList::Instance();
    Core::ConfigManager::Instance()->Clear();
    EXPECT_EQ(MasterColourList::Instance(), nullptr);
    EXPECT_EQ(CustomStylesList::Instance(), nullptr);

    Core::ConfigManager::Instance()->SetConfig(std::make_shared<MasterColourList>());
    Core::ConfigManager::Instance()->SetConfig(std::make_shared<CustomStylesList>());
    Core::ConfigManager::Instance()->SetConfig(std::make_shared<GlobalFontList>());
    EXPECT_EQ(MasterColourList::Instance(), nullptr);
    EXPECT_NE(CustomStylesList::Instance(), nullptr);
    EXPECT_EQ(GlobalFontList::Instance(), fonts);
    // Rules out that the comparison above matched two nulls.
    EXPECT_NE(fonts, nullptr);
}

TEST_F(Theme, HasAFontThatWritesEveryLanguage) {
    const auto font = GlobalFontList::Instance()->GetFont(GlobalFontList::DefaultKey);
    for (const auto& language : Localisation::ValidLanguageDetails()) {
        for (const char16_t letter : Utf::ToUtf16(language.Title + std::string(language.DateFormat.LongMonths[0]))) {
            EXPECT_TRUE(font->GetGlyph({letter, 20})) << language.Key;
        }
    }
}

}  // namespace
}  // namespace Ombrel::UI
