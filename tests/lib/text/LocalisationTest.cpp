/*
 * Checks the localisation manager, single sets, culture-aware formatting and plural rules against
 * string tables built in memory. A manifest supplies those tables one frame late, so a load or a
 * language change is a task, and the fixture runs the engine until that task completes before a
 * test reads its result. Manager tests stack such manifests by sorting order over the built-in
 * strings, while tests of a set on its own go past the manager. Expected failures show up as
 * return values and as counted log lines. The tables of plural forms and placeholders need no
 * engine.
 */
#include <gmock/gmock.h>

#include "device/DeviceProfile.h"
#include "lib/storage/DefaultSave.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "lib/text/localisation/LocalisationSet.h"
#include "lib/text/localisation/Plurals.h"
#include "support/EngineTest.h"

namespace Ombrel::Localisation {
namespace {

using Definitions::StringTableData;

/// Tables that take a frame to arrive.
class SlowManifest : public LocalisationManifest {
public:
    SlowManifest(int sortingOrder, std::map<std::string, StringTableData> tables) : m_tables(std::move(tables)) {
        m_sortingOrder = sortingOrder;
        // Reads the member because the parameter has been moved from by now. A map iterates in key
        // order, so the languages are listed alphabetically whatever order the test gave.
        for (const auto& [language, table] : m_tables) m_supportedLanguages.push_back(language);
    }

    // The language is taken by value so that the coroutine owns it across the suspension; a
    // reference could dangle by the time the frame has passed.
    Task<LoadedData> LoadAsync(std::string language) override {
        co_await NextFrame();
        // at() throws for a language that has no table, so the task then ends in an exception
        // rather than in empty data.
        co_return m_tables.at(language);
    }

private:
    std::map<std::string, StringTableData> m_tables;
};

class Localisation : public EngineTest {
protected:
    static LocalisationManager& Manager() { return *LocalisationManager::Instance(); }

    static std::shared_ptr<SlowManifest> InEnglish(int sortingOrder,
                                                   std::vector<Definitions::StringTableEntry> strings) {
        return std::make_shared<SlowManifest>(sortingOrder,
                                              std::map<std::string, StringTableData>{{"english", {strings}}});
    }

    template <class T>
    void Finish(const Task<T>& task) {
        // A fatal assertion returns from this helper alone: a task that never completes fails the
        // test, but the lines after the call still run.
        ASSERT_TRUE(RunUntil([&] { return task.IsComplete(); }));
    }
};

TEST_F(Localisation, TranslatesAtOnceAndMarksUnknownKeys) {
    EXPECT_EQ(Manager().Translate("core.yes"), "Yes");
    EXPECT_EQ(Manager().Translate("no.such.key"), "#no.such.key");
    // The empty key is no unknown key: it gives an empty text without the # mark.
    EXPECT_EQ(Manager().Translate(""), "");
    EXPECT_THAT(Manager().SupportedLanguages(), testing::ElementsAre("arabic", "english", "french"));
}

TEST_F(Localisation, KeepsALanguageAcrossARestartOnlyOnceItIsSaved) {
    Finish(Manager().ChangeLanguage("arabic"));
    EXPECT_EQ(Manager().GlobalBidiMode(), BidiMode::RightToLeft);
    // Nothing was saved, so the restart drops Arabic and comes up in the default again.
    Restart();
    EXPECT_EQ(Manager().CurrentLanguage(), "english");

    Finish(Manager().ChangeLanguage("french"));
    Manager().SaveLanguageSetting();
    Restart();
    EXPECT_EQ(Manager().Translate("core.yes"), "Oui");

    // As the boot sequence does it.
    Finish(Manager().ChangeLanguage("english"));
    // Initialising reads the saved French again and overrides the English that was set in memory
    // just before.
    Finish(Manager().InitialiseAsync());
    EXPECT_EQ(Manager().CurrentLanguage(), "french");

    Manager().ResetLanguageSetting();
    EXPECT_TRUE(Manager().IsSystemDefault());
    EXPECT_EQ(Manager().CurrentLanguage(), "english");
}

TEST_F(Localisation, StaysInALanguageThatItHas) {
    // Written straight into the save, past the manager, to stand for a stored language that no
    // table supports.
    Core::KVS::DefaultSave::Instance()->SetString(LocalisationManager::LANGUAGE_KEY, "korean");
    Finish(Manager().InitialiseAsync());
    EXPECT_EQ(Manager().CurrentLanguage(), "english");

    int changes = 0;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(nullptr, [&] { ++changes; });
    // English is current already and Thai is not supported, so French is the one step that raises
    // the event.
    for (const auto language : {"english", "thai", "french"}) Finish(Manager().ChangeLanguage(language));
    EXPECT_EQ(changes, 1);
}

TEST_F(Localisation, StartsInTheLanguageOfTheDevicesRegion) {
    // The tables are empty because the languages they are listed under are what counts here: they
    // make both kinds of Spanish available.
    const auto spanish = std::make_shared<SlowManifest>(
        2, std::map<std::string, StringTableData>{{"spanish", {}}, {"spanish_mexican", {}}});
    Device::DeviceProfile::Current().language = "es";
    // The region decides first: es_MX has a table of its own, es_ES has none and falls back to
    // plain Spanish, and a bare es does the same.
    for (const auto& [locale, language] :
         {std::pair{"es_MX", "spanish_mexican"}, {"es_ES", "spanish"}, {"es", "spanish"}}) {
        Device::DeviceProfile::Current().locale = locale;
        Finish(Manager().InitialiseAsync(spanish));
        EXPECT_EQ(Manager().CurrentLanguage(), language) << locale;
    }
}

TEST_F(Localisation, AsksTheSetWithTheHighestOrderFirst) {
    // The repeated key is logged and its second text dropped, which shows below when "Aye" comes
    // back.
    Finish(Manager().InitialiseAsync(InEnglish(1, {{"core.yes", "Aye"}, {"core.yes", "Repeated"}})));
    EXPECT_EQ(Logged("Key core.yes already in localisation dict"), 1);
    const auto feature = InEnglish(2, {{"core.yes", "Yep"}});
    Finish(Manager().AddLocalisationSetAsync(feature));
    EXPECT_EQ(Manager().Translate("core.yes"), "Yep");
    // Neither added set has core.no, so the question falls through to the built-in strings.
    EXPECT_EQ(Manager().Translate("core.no"), "No");

    Manager().RemoveLocalisationSet(feature);
    EXPECT_EQ(Manager().Translate("core.yes"), "Aye");
}

TEST_F(Localisation, FormatsParametersInTheCurrentCultureAndSurvivesABadFormat) {
    Finish(Manager().AddLocalisationSetAsync(InEnglish(2, {{"coins", "{1}: {0:N1}"}})));
    // The scope must stay in a named variable: the culture holds for as long as the object lives.
    const auto german = CultureScope::CustomCultureScope(Culture::Get("de-DE"));

    EXPECT_EQ(LocalisedValue("coins", 1250.5, "Mia").ToString(), "Mia: 1.250,5");
    // The text names index 1 but gets a single parameter, so formatting fails, the raw text comes
    // back and the failure is logged.
    EXPECT_EQ(LocalisedValue("coins", 1).ToString(), "{1}: {0:N1}");
    EXPECT_EQ(Logged("Exception while formatting string id: coins"), 1);
}

TEST(TextParameters, AreCountedByTheHighestIndexThatATextNames) {
    // The result is the highest index plus one, even with gaps: {2:N0} and {0} need three. The 3
    // in {0,3} is a width, doubled braces are literal text, and an unclosed brace names nothing.
    const std::pair<const char*, size_t> cases[] = {{"Task {0}-{1}", 2}, {"{2:N0} of {0}", 3},  {"{0,3}", 1},
                                                    {"{{0}} and {{", 0}, {"no placeholder", 0}, {"{", 0}};
    for (const auto& [text, read] : cases) EXPECT_EQ(ParametersRead(text), read) << text;
}

TEST_F(Localisation, ASetFormatsItsOwnTextsAndOnlyOnceItHasSome) {
    LocalisationSet set(InEnglish(2, {{"coins", "{0} coins"}}));
    EXPECT_FALSE(set.StringsLoaded());
    // An empty optional means that the set has no text for the key. A text whose formatting fails
    // is still returned, unformatted, as the null parameters show further down.
    EXPECT_EQ(set.TryTranslateWithParameter("coins", nullptr), std::nullopt);

    const auto french = set.LoadAsync("french");
    Finish(french);
    EXPECT_FALSE(french.Result());
    EXPECT_EQ(Logged("Unable to load language resource : french for "), 1);
    EXPECT_FALSE(set.StringsLoaded());

    Finish(set.LoadAsync("english"));
    EXPECT_TRUE(set.StringsLoaded());
    const std::vector<FormatArg> five{5};
    EXPECT_EQ(set.TryTranslateWithParameter("coins", &five), "5 coins");
    EXPECT_EQ(set.TryTranslateWithParameter("coins", nullptr), "{0} coins");
    EXPECT_EQ(Logged("Exception while formatting string id: coins, format string: {0} coins, parameters: null. E: "),
              1);
    EXPECT_EQ(set.TryTranslateWithParameter("gems", &five), std::nullopt);

    std::vector<std::string> languages{"french", "english"};
    // Languages are appended to the caller's list without duplicates: English is there already,
    // and Arabic goes to the end.
    LocalisationSet(InEnglish(1, {})).GetSupportedLanguages(languages);
    LocalisationSet(std::make_shared<SlowManifest>(1, std::map<std::string, StringTableData>{{"arabic", {}}}))
        .GetSupportedLanguages(languages);
    EXPECT_THAT(languages, testing::ElementsAre("french", "english", "arabic"));
}

TEST(PluralForms, FollowEachLanguagesRulesForACount) {
    using enum PluralForm;
    // Arabic takes zero, one and two from the whole count, and few and many from its last two
    // digits: 103 ends in 03 and is few, 111 ends in 11 and is many, while 102 is other and not
    // two.
    const std::tuple<const char*, int64_t, PluralForm> cases[] = {
        {"english", 1, One},  {"english", 0, Other}, {"english", 18, Other}, {"french", 0, One},
        {"french", 1, One},   {"french", 2, Other},  {"arabic", 0, Zero},    {"arabic", 1, One},
        {"arabic", 2, Two},   {"arabic", 3, Few},    {"arabic", 10, Few},    {"arabic", 11, Many},
        {"arabic", 18, Many}, {"arabic", 99, Many},  {"arabic", 100, Other}, {"arabic", 102, Other},
        {"arabic", 103, Few}, {"arabic", 111, Many}, {"german", 1, One},     {"german", 5, Other},
    };
    for (const auto& [language, count, form] : cases) {
        EXPECT_EQ(PluralFormOf(language, count), form) << language << " " << count;
    }
    // The first two lack the other form, the third has it twice and the last names an unknown
    // form. All still look counted, which tells a broken counted text from a plain one.
    for (const auto* malformed : {"one=a cat", "one=a|few=b", "other=a|other=b", "one=a|pony=b|other=c"}) {
        EXPECT_EQ(ReadPluralForms(malformed), std::nullopt) << malformed;
        EXPECT_TRUE(LooksCounted(malformed)) << malformed;
    }
    EXPECT_FALSE(LooksCounted("Yeux : {0}")) << "a plain text is not counted";
}

TEST_F(Localisation, ACountedTextTakesTheFormOfItsCountAndOtherWithoutOne) {
    const auto manifest = std::make_shared<SlowManifest>(
        2, std::map<std::string, StringTableData>{
               {"english", {{{"cats", "one=Up to {0} cat|other=Up to {0} cats"}}}},
               {"arabic", {{{"cats", "one=حتى قطة واحدة|two=حتى قطتين|few=حتى {0} قطط|other=حتى {0} قطة"}}}}});
    LocalisationSet set(manifest);
    Finish(set.LoadAsync("english"));
    const auto shown = [&](std::vector<FormatArg> parameters) {
        return set.TryTranslateWithParameter("cats", &parameters).value_or("");
    };
    EXPECT_EQ(shown({1}), "Up to 1 cat");
    EXPECT_EQ(shown({18}), "Up to 18 cats");
    EXPECT_EQ(shown({"many"}), "Up to many cats") << "no number to count: the other form";
    // Find has no count to go by, so it gives the other form with its placeholder left in.
    EXPECT_EQ(*set.Find("cats"), "Up to {0} cats");

    // Loading again replaces the English strings in the same set.
    Finish(set.LoadAsync("arabic"));
    EXPECT_EQ(shown({2}), "حتى قطتين");
    EXPECT_EQ(shown({5}), "حتى 5 قطط");
    EXPECT_EQ(shown({18}), "حتى 18 قطة") << "the many form, which this text leaves to other";
    // A fraction is no whole count and takes the other form.
    EXPECT_EQ(shown({1.5}), "حتى 1.5 قطة");
}

TEST_F(Localisation, ASetWithoutAManifestLoadsNothing) {
    LocalisationSet set(nullptr);
    EXPECT_FALSE(set.Load("english"));
    EXPECT_EQ(Logged("Manifest is null, cannot load localisation"), 1);

    const auto loading = set.LoadAsync("english");
    Finish(loading);
    EXPECT_FALSE(loading.Result());
    // The shorter text matches both log lines, hence two.
    EXPECT_EQ(Logged("Manifest is null"), 2) << "the blocking load's line and this one";
    EXPECT_FALSE(set.StringsLoaded());
    std::vector<std::string> languages;
    set.GetSupportedLanguages(languages);
    EXPECT_TRUE(languages.empty());
}

}  // namespace
}  // namespace Ombrel::Localisation
