/*
 * Checks how durations, dates, capitals, sorting and Thai marks come out under each language's
 * rules. Most cases pass their language or culture explicitly, so they don't depend on the one in
 * use; capitalisation instead takes it from the scopes open at the time. Unknown languages and
 * cultures are covered too, with the fallback they get and the message they log.
 */
#include "lib/text/localisation/Capitalise.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LanguageDetails.h"
#include "lib/text/localisation/ThaiReformatting.h"
#include "lib/text/localisation/TimeFormatters.h"
#include "support/EngineTest.h"

namespace Ombrel::Localisation {
namespace {

using Formatting = EngineTest;

TEST_F(Formatting, ShowsTheTwoLargestUnitsOfADuration) {
    // 93,784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, of which two units remain. 3,659
    // is 1 hour, 0 minutes and 59 seconds: the zero minutes use up the second place and are
    // dropped, so the seconds never move up. Zero gives an empty text unless zeros are kept. Short
    // French hours pad the minutes, as 25,500 seconds show.
    const struct {
        const char* language;
        int seconds;
        bool useShort, keepZeros;
        const char* text;
    } cases[] = {
        {"english", 93'784, true, false, "1d 2h"},
        {"english", 86'400, false, false, "1 days"},
        {"english", 86'400, false, true, "1 days 0 hours"},
        {"english", 3'659, true, false, "1h"},
        {"english", 90, true, false, "1m 30s"},
        {"english", 0, true, false, ""},
        {"english", 0, true, true, "0s"},
        {"french", 90, true, false, "1\u00A0min 30\u00A0s"},
        {"french", 1'800, true, false, "30\u00A0min"},
        {"french", 25'500, true, false, "7\u00A0h\u00A005"},
        {"french", 25'200, true, false, "7\u00A0h"},
        {"french", 25'500, false, false, "7 heure(s) 5 minute(s)"},
        {"chinese_simplified", 3'660, false, false, "1小时1分"},
        {"polish", 172'800, false, false, "2 dni"},
    };
    for (const auto& [language, seconds, useShort, keepZeros, text] : cases) {
        const LanguageDetails details = GetLanguageDetails(language);
        EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(seconds, useShort, keepZeros, &details), text);
    }

    const LanguageDetails french = GetLanguageDetails("french");
    // The decimal comma comes from the French culture, although the format is written with a
    // point.
    EXPECT_EQ(TimeSpanFormatter::ToFormattedString(TimeSpan::FromSeconds(61.5), true, "0.0", true, false, &french),
              "1\u00A0min 1,5\u00A0s");
}

TEST_F(Formatting, WritesDatesInEachLanguagesOwnForm) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"english", 0, "25 Oct, 2024 0:05 am"},   {"english", 12, "25 Oct, 2024 12:05 pm"},
        {"english", 13, "25 Oct, 2024 1:05 pm"},  {"japanese", 13, "2024年10月25日 13:05"},
        {"russian", 13, "25 окт. 2024 г. 13:05"}, {"french", 7, "25 oct. 2024 7\u00A0h\u00A005"},
    };
    for (const auto& [language, hour, text] : cases) {
        const LanguageDetails details = GetLanguageDetails(language);
        EXPECT_EQ(
            DateFormatter::ToFormatedDate(DateTime(2024, 10, 25, hour, 5), FormatStyle::DateAndTime, true, &details),
            text);
    }
}

TEST_F(Formatting, HasAWorkingCultureAndFormatsForEveryLanguage) {
    // The count is fixed, so adding or removing a language means changing it here.
    ASSERT_EQ(ValidLanguageDetails().size(), 33u);
    for (const LanguageDetails& language : ValidLanguageDetails()) {
        // Comparing names exposes a culture code that can't be resolved, since Culture::Get would
        // answer with en-US instead.
        EXPECT_EQ(language.CultureInfo().Name(), language.CultureCode);
        EXPECT_NE(DateFormatter::ToFormatedDate(DateTime(2024, 12, 25), FormatStyle::DateAndTime, false, &language)
                      .find("2024"),
                  std::string::npos);
    }

    EXPECT_EQ(GetLanguageDetails("filipino").Title, "filipino");
    EXPECT_EQ(Logged("Can't find language detail: filipino"), 1);
    EXPECT_EQ(Culture::Get("qq-QQ").Name(), "en-US");
    Logged("Failed to get culture info for: qq-QQ");
}

TEST_F(Formatting, ChoosesALanguageForTheDevice) {
    // Region picks between variants of a language, and a language without a match, or an empty
    // code, gives English. "in" is the old code for Indonesian.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"es", "us", "spanish_mexican"},
        {"es", "ES", "spanish"},
        {"zh", "HK", "chinese_traditional"},
        {"zh", "CN", "chinese_simplified"},
        {"in", "", "indonesian"},
        {"pt", "BR", "portuguese"},
        {"he", "IL", "english"},
        {"", "", "english"},
    };
    for (const auto& [code, region, language] : cases) {
        EXPECT_EQ(LanguageForDevice(code, region), language);
    }
}

TEST_F(Formatting, CapitalisesByTheInnermostCultureAndLeavesMarkupAlone) {
    // Each scope needs a name, as an unnamed one would end with its own statement. Once the inner
    // block closes, Turkish applies again, and the i of "kedi" becomes a dotted capital.
    const auto turkish = CultureScope::CustomCultureScope(Culture::Get("tr-TR"));
    {
        const auto greek = CultureScope::CustomCultureScope(Culture::Get("el-GR"));
        EXPECT_EQ(RichTextCapitalise::ToUpperRichText("άλφα <c=red>έτος</c> γάτα"), "ΆΛΦΑ <c=red>ΈΤΟΣ</c> ΓΑΤΑ");
    }
    EXPECT_EQ(RichTextCapitalise::ToUpperRichText("kedi<img=Coin/>é"), "KEDİ<img=Coin/>É");
}

TEST_F(Formatting, SortsAccentedLettersBesideTheirPlainOnes) {
    // By code point "é" would come after "Z", so only a comparison by culture gives this order.
    EXPECT_LT(Culture::Get("fr-FR").Compare("éclair", "Zoé"), 0);
}

TEST_F(Formatting, MovesThaiMarksClearOfTheirConsonants) {
    // The same mark becomes F705 after 0E1B but F70A after 0E01, so the consonant decides.
    // Sometimes the consonant changes instead, as 0E10 does to F700. Every replacement is one unit
    // for one, which keeps the text's length.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\u0E1B\u0E48", u"\u0E1B\uF705"},
        {u"\u0E01\u0E48", u"\u0E01\uF70A"},
        {u"\u0E1B\u0E34\u0E48", u"\u0E1B\uF701\uF713"},
        {u"\u0E10\u0E38", u"\uF700\u0E38"},
        {u"\u0E0F\u0E38", u"\u0E0F\uF718"},
        {u"\u0E01\u0E48\u0E33", u"\u0E01\u0E48\u0E33"},
        {u"\u0E38\u0E48", u"\u0E38\uF70A"},
    };
    for (const auto& [text, fixed] : cases) {
        EXPECT_EQ(ThaiReformatting::FixThaiVowel(text), fixed);
    }
}

}  // namespace
}  // namespace Ombrel::Localisation
