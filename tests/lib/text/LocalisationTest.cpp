#include <gmock/gmock.h>

#include "device/DeviceProfile.h"
#include "lib/storage/DefaultSave.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "support/EngineTest.h"

namespace Ombrel::Localisation {
namespace {

using Definitions::StringTableData;

/// Tables that take a frame to arrive.
class SlowManifest : public LocalisationManifest {
public:
    SlowManifest(int sortingOrder, std::map<std::string, StringTableData> tables) : m_tables(std::move(tables)) {
        m_sortingOrder = sortingOrder;
        for (const auto& [language, table] : m_tables) m_supportedLanguages.push_back(language);
    }

    Task<LoadedData> LoadAsync(std::string language) override {
        co_await NextFrame();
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

    void Finish(const Task<>& task) {
        ASSERT_TRUE(RunUntil([&] { return task.IsComplete(); }));
    }
};

TEST_F(Localisation, TranslatesAtOnceAndMarksUnknownKeys) {
    EXPECT_EQ(Manager().Translate("core.yes"), "Yes");
    EXPECT_EQ(Manager().Translate("no.such.key"), "#no.such.key");
    EXPECT_EQ(Manager().Translate(""), "");
    EXPECT_THAT(Manager().SupportedLanguages(), testing::ElementsAre("arabic", "english", "french"));
}

TEST_F(Localisation, KeepsALanguageAcrossARestartOnlyOnceItIsSaved) {
    Finish(Manager().ChangeLanguage("arabic"));
    EXPECT_EQ(Manager().GlobalBidiMode(), BidiMode::RightToLeft);
    Restart();
    EXPECT_EQ(Manager().CurrentLanguage(), "english");

    Finish(Manager().ChangeLanguage("french"));
    Manager().SaveLanguageSetting();
    Restart();
    EXPECT_EQ(Manager().Translate("core.yes"), "Oui");

    // As the boot sequence does it.
    Finish(Manager().ChangeLanguage("english"));
    Finish(Manager().InitialiseAsync());
    EXPECT_EQ(Manager().CurrentLanguage(), "french");

    Manager().ResetLanguageSetting();
    EXPECT_TRUE(Manager().IsSystemDefault());
    EXPECT_EQ(Manager().CurrentLanguage(), "english");
}

TEST_F(Localisation, StaysInALanguageThatItHas) {
    Core::KVS::DefaultSave::Instance()->SetString(LocalisationManager::LANGUAGE_KEY, "korean");
    Finish(Manager().InitialiseAsync());
    EXPECT_EQ(Manager().CurrentLanguage(), "english");

    int changes = 0;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(nullptr, [&] { ++changes; });
    for (const auto language : {"english", "thai", "french"}) Finish(Manager().ChangeLanguage(language));
    EXPECT_EQ(changes, 1);
}

TEST_F(Localisation, StartsInTheLanguageOfTheDevicesRegion) {
    const auto spanish = std::make_shared<SlowManifest>(
        2, std::map<std::string, StringTableData>{{"spanish", {}}, {"spanish_mexican", {}}});
    Device::DeviceProfile::Current().language = "es";
    for (const auto& [locale, language] :
         {std::pair{"es_MX", "spanish_mexican"}, {"es_ES", "spanish"}, {"es", "spanish"}}) {
        Device::DeviceProfile::Current().locale = locale;
        Finish(Manager().InitialiseAsync(spanish));
        EXPECT_EQ(Manager().CurrentLanguage(), language) << locale;
    }
}

TEST_F(Localisation, AsksTheSetWithTheHighestOrderFirst) {
    Finish(Manager().InitialiseAsync(InEnglish(1, {{"core.yes", "Aye"}, {"core.yes", "Repeated"}})));
    EXPECT_EQ(Logged("Key core.yes already in localisation dict"), 1);
    const auto feature = InEnglish(2, {{"core.yes", "Yep"}});
    Finish(Manager().AddLocalisationSetAsync(feature));
    EXPECT_EQ(Manager().Translate("core.yes"), "Yep");
    EXPECT_EQ(Manager().Translate("core.no"), "No");

    Manager().RemoveLocalisationSet(feature);
    EXPECT_EQ(Manager().Translate("core.yes"), "Aye");
}

TEST_F(Localisation, FormatsParametersInTheCurrentCultureAndSurvivesABadFormat) {
    Finish(Manager().AddLocalisationSetAsync(InEnglish(2, {{"coins", "{1}: {0:N1}"}})));
    const auto german = CultureScope::CustomCultureScope(Culture::Get("de-DE"));

    EXPECT_EQ(LocalisedValue("coins", 1250.5, "Mia").ToString(), "Mia: 1.250,5");
    EXPECT_EQ(LocalisedValue("coins", 1).ToString(), "{1}: {0:N1}");
    EXPECT_EQ(Logged("Exception while formatting string id: coins"), 1);
}

}  // namespace
}  // namespace Ombrel::Localisation
