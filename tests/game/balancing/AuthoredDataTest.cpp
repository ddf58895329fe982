/*
 * Checks the balancing sources both as they are authored and as the baked messages made from them.
 * The fixture can bake a copy of the sources with one text replaced, so a test can plant a mistake
 * and look for the error it causes. Other tests import the sources directly, compare their columns
 * with the baked rows, or load altered rows and validate or migrate them.
 */
#include "bake/balancing/BalancingStep.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/balancing/BalancingTest.h"
#include "game/balancing/authoring/AuthoredBalancing.h"
#include "game/balancing/authoring/Migrations.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneDefinitions.h"
#include "support/BakedBalancing.h"

using testing::Contains;
using testing::HasSubstr;

namespace {

class AuthoredData : public BalancingTest {
protected:
    static Files::Path Sources() { return Files::ContentFolder() / "../../assets/balancing"; }

    /// The errors of baking the game's data with one text of one file replaced.
    std::vector<std::string> BakeWith(const std::string& table, std::string_view from, std::string_view to) {
        // The whole set of sources is written again on each call, so a mistake planted by an
        // earlier call in the same test is overwritten before the next bake.
        for (const auto& source : std::filesystem::directory_iterator(Sources())) {
            std::string text = Files::Read(source.path()).value();
            if (source.path().stem() == table) {
                // A replacement that finds nothing would bake unchanged data, and the caller would
                // then look for an error that was never planted.
                EXPECT_THAT(text, HasSubstr(from));
                text = Strings::Replace(text, from, to);
            }
            Files::Write(m_folder / "assets/balancing" / source.path().filename(), text);
        }
        Bake::Context context(m_folder.GetPath(), m_folder / "content", m_folder / "cache");
        Bake::BakeBalancing(context);
        // Claims the lines that the bake logged, since the fixture fails a test on lines left
        // unnamed; callers judge the bake by the returned errors.
        Logged("");
        return context.Errors();
    }
};

TEST_F(AuthoredData, ExportThenLoadGivesEqualRowsInEveryTable) {
    AuthoredBalancing authored;
    for (const auto& source : std::filesystem::directory_iterator(Sources())) {
        authored.Import(source.path().string(), Files::Read(source.path()).value());
    }
    ASSERT_TRUE(authored.Validate());

    const std::string exported = authored.Tables.ToDict().Dump();
    BalancingData loaded;
    ASSERT_TRUE(loaded.Load(Json::Parse(exported)));
    ASSERT_EQ(loaded.Data().size(), 59u);
    for (size_t i = 0; i < loaded.Data().size(); ++i) {
        const BalancingDataBase& table = *loaded.Data()[i];
        EXPECT_EQ(table.Save(), authored.Tables.Data()[i]->Save()) << table.CSVTitle();
        // Works in both directions: BalancingLogs must be empty, and a table with another title
        // must have rows. Without this, a source that was not imported would go unnoticed, as both
        // sides would be equally empty.
        EXPECT_EQ(table.Save().Size() == 0, table.CSVTitle() == "BalancingLogs") << table.CSVTitle();
    }
    EXPECT_EQ(loaded.ValidateData(), Version(1, 13, 0));
}

TEST_F(AuthoredData, ValidationStartsAtTheLowestVersionThatEveryTableHasRowsFor) {
    BalancingData tables;
    ASSERT_TRUE(tables.Load(BakedBalancing::Messages()["balancing_data"]));
    const std::string costs = Files::Read(Sources() / "Costs.csv").value();
    const auto costsFor = [&](std::string_view version) { return Strings::Replace(costs, "1.13.0", version); };
    tables.ImportFromCSV("old", costsFor("1.0.0"), false);
    tables.ImportFromCSV("new", costsFor("1.14.0"), false);
    // 1.0.0 is tried and fails because PopUpgrade has no rows that old, so validation starts at
    // 1.13.0, the next version for which no table is without rows.
    EXPECT_EQ(tables.ValidateData(), Version(1, 13, 0));
    EXPECT_EQ(Logged("Version 1.0.0 failed on table PopUpgrade"), 1) << "the first table after Costs, which has none";

    tables.ImportFromCSV("newer", costsFor("1.15.0"), false);
    EXPECT_EQ(tables.ValidateData(), Version(1, 13, 0)) << "every table has rows at or below 1.14.0";
    EXPECT_EQ(Logged("failed on table"), 2) << "only 1.0.0 failed, in each validation";
}

TEST_F(AuthoredData, EveryAuthoredColumnIsOneThatItsTableReads) {
    const BalancingData tables;
    for (const auto& table : tables.Data()) {
        const auto text = Files::Read(Sources() / (std::string(table->CSVTitle()) + ".csv"));
        if (!text) continue;
        // The keys of the first baked row stand for the columns that the table reads.
        const Json& row = BakedBalancing::Messages()["balancing_data"][table->SQLTableName()][0];
        // The column names are on the second line of a source, and at() throws if there is no such
        // line.
        for (const auto& column : Strings::Split(Strings::Split(*text, '\n').at(1), ',')) {
            const bool isNumbered = column.starts_with("spot_") || column.starts_with("chance_of_child_");
            EXPECT_TRUE(isNumbered || row.Contains(column)) << table->CSVTitle() << " " << column;
        }
    }
}

TEST_F(AuthoredData, TheBakeRefusesBrokenDataInTheRulesOwnWords) {
    // Each entry holds the source's name, the text to find, its replacement and part of the
    // expected error. In the first, the cost of Release_Visitor gains 999:1, one piece of an item
    // 999 that does not exist.
    const std::array<const char*, 4> mistakes[] = {
        {"Costs", "Release_Visitor,0,2,", "Release_Visitor,0,2,999:1",
         "[Cost 0 1.13.0 default] Item in cost not found: 999"},
        {"CatGuest", ",false,1,14,", ",false,2,14,",
         "[CatGuest 1.13.0 default] Level 1, Node 0 needs at least 4 valid cats to choose from. Only has: 1"},
        {"Rewards", "breed_upsell,0,", "breed_upsell,x,", "Rewards.csv: "},
        {"Blueprints", "20011,10011,", "20011,10019,", "[Item 10011 1.13.0 default] Couldn't find blueprint for prop"},
        {"CatCustom", "`pattern`:16-", "`pattern`:101-", "Gene not found in gene data 101"},
        {"CatScore", "\n35,", "\n36,", "Unable to find maximum score data for ID35"},
        {"Skill", ",1001,2301,", ",1001,5001,", "Target tag isn't a vibe tag: 5001 - Dual Tone"},
        {"SagaMapNode", "LivingWindow", "Attic", "Couldn't find matching Photo spot ID: (Attic)"},
        {"Settings", "KittenMochi", "Nobody", "The game needs 'Nobody' in CatCustom"},
        {"Room", "Room,default", "Room,test", "Room does not have any 'default' A/B data for version: 1.13.0"},
        {"ItemTypes", "\n107,Room items,", "\n197,Room items,", "The game needs '107' in ItemTypes"},
    };
    for (const auto& [table, from, to, message] : mistakes) {
        EXPECT_THAT(BakeWith(table, from, to), Contains(HasSubstr(message))) << table;
    }
}

TEST_F(AuthoredData, TheBakeAsksForTheTextsOfEveryRow) {
    Bake::Context context(Sources() / "../..", m_folder / "content", m_folder / "cache");
    Bake::BakeBalancing(context);
    // Only the name of item 4001 is declared before the check, so its description must be reported
    // and its name must not.
    context.Declare("text key", "items.name_4001");
    Bake::CheckBalancingTexts(context);
    EXPECT_THAT(context.Errors(), Contains(HasSubstr("'items.desc_4001'")));
    EXPECT_THAT(context.Errors(), testing::Not(Contains(HasSubstr("'items.name_4001'"))));
}

TEST_F(AuthoredData, ThreeEligibleGuestsAreTooFewAndFourAreEnough) {
    BakedBalancing::Load();
    Json::Array guests;
    for (const char* cat : {"Socks", "Misty", "Leo", "Pearl"}) {
        // The guest is added after the check, so the rounds validate 0, 1, 2 and 3 guests, and the
        // loop leaves four in the list for the last expectation.
        const auto& table = Load<CatGuestBalancingData>(Json(guests).Dump());
        EXPECT_FALSE(table.ValidateData(BalancingData::InUse(), {1, 13, 0}, "default"));
        guests.push_back(Json::Object{{"custom_cat_id", cat}, {"unlock_max_user_level", -1}});
    }
    EXPECT_GT(Logged("Only has: 3"), 0);
    Logged("needs at least 4");
    EXPECT_TRUE(
        Load<CatGuestBalancingData>(Json(guests).Dump()).ValidateData(BalancingData::InUse(), {1, 13, 0}, "default"));
}

TEST_F(AuthoredData, EveryGeneHasItsDefinition) {
    const auto definitions = Assets::Load<GeneDefinitions>("config/GeneDefinitions");
    for (const Json& gene : BakedBalancing::Messages()["balancing_data"]["gene"].Elements()) {
        EXPECT_NE(definitions->GetGene(static_cast<GeneType>(gene["type"].AsInt()), gene["id"].AsInt()), nullptr);
    }
    EXPECT_EQ(definitions->GetGene(GeneType::Eyes, 1), nullptr);
    EXPECT_EQ(Logged("Couldn't find Eyes gene with ID: 1"), 1);
    EXPECT_EQ(definitions->GetGene(static_cast<GeneType>(0), 1), nullptr);
    EXPECT_EQ(Logged("GeneDatabase unsupported gene type: 0"), 1);
}

TEST_F(AuthoredData, MigrationsTurnOldRowsIntoOnesThatImportAndValidate) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    // The cat below is a 1.11.0 row, so the genes and colours must reach back to 1.11.0 as well
    // for its validation at that version.
    for (const char* name : {"gene", "colours"}) {
        for (Json& row : tables[name].AsArray()) row["min_client_version"] = "1.11.0";
    }
    tables["cat_custom"] = Json::Parse(R"([{"id": "Old", "name": "Tom", "sex": 2, "min_client_version": "1.11.0",
        "genes": "{`pattern`:6-`eyes`:101-`body`:201-`primary_colour`:3-`secondary_colour`:106}"}])");
    tables["photo_node"] = Json::Parse(R"([{"id": "n", "visible_tags": "12:250-7:500"}])");
    BalancingData data;
    data.Load(tables);
    // Scores are divided by 500: 250 becomes 0.5 and 500 becomes 1. The broken rows below show
    // that the divisor is fixed, since 250 alone in its row still gives 0.5.
    EXPECT_THAT(BalancingMigrations::MigratePhotoNodes(data), testing::EndsWith("\nn,12:0.5-7:1,\n"));
    Json broken = Json::Parse(R"([{"id": "n", "visible_tags": "12:250"}, {"id": "o", "visible_tags": "7:x"}])");
    BalancingData tasks;
    tasks.Load(Json::Object{{"photo_node", broken}});
    // Row o is reported and left out while row n is still converted, so one bad row does not stop
    // the migration.
    EXPECT_THAT(BalancingMigrations::MigratePhotoNodes(tasks), testing::EndsWith("string\nn,12:0.5,\n"));
    EXPECT_EQ(Logged("Caught Exception The tag 7:x has no whole score"), 1);

    // Each migration reads the tables and returns CSV, so its result is imported before the next
    // one runs. Here the old secondary colour 106 becomes 406.
    data.ImportFromCSV("migrated", BalancingMigrations::ConvertColourGenesAndAddHidden(data, Random::Shared()), true);
    const auto& cats = data.Get<CatCustomBalancingData>();
    EXPECT_EQ(Json::Parse(cats.GetData("Old")->Genes)["secondary_colour"], 406);
    EXPECT_TRUE(cats.ValidateData(data, {1, 11, 0}, "default"));

    data.ImportFromCSV("migrated", BalancingMigrations::AddTagDitributions(data, Random::Shared()), true);
    EXPECT_NE(cats.GetData("Old")->TagQualityDistribution, "");
    data.ImportFromCSV("migrated", BalancingMigrations::AddPersonalityGenes(data, Random::Shared()), true);
    // The migration cannot be repeated: once its result is imported, a second run throws.
    EXPECT_THROW(BalancingMigrations::AddPersonalityGenes(data, Random::Shared()), BalancingError);
}

}  // namespace
