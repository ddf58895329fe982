/*
 * Checks how a cat's record is filled from messages, from the starting male's settings and from
 * the predefined rows, and what its genes are then worth. Cats come from MakeCat, whose first
 * argument overrides fields of the cat and whose second overrides those of its genes. The
 * balancing is shared, so a test that loads other settings has to load the baked ones again before
 * it ends.
 */
#include <gmock/gmock.h>

#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/cats/CatData.h"
#include "support/BakedBalancing.h"
#include "support/CatTest.h"

namespace {

using CatRecord = CatTest;

TEST_F(CatRecord, ALaterMessageResetsWhatItLacksButSexTypeAndGenes) {
    const auto cat = MakeCat({{"level", 3}, {"cat_type_id", 2}, {"is_kitten", true}, {"kitten_timer", StartTime + 60}});
    // Fetched once and read after the next Load, so Load has to update the model already handed
    // out instead of replacing it.
    const auto countdown = cat->KittenGrowthTimeModel();
    cat->Load(CatMessage({{"is_kitten", true}, {"kitten_timer", StartTime + 90}}));
    EXPECT_EQ(countdown->FinishTimestamp(), StartTime + 90);
    EXPECT_TRUE(cat->Visuals().IsKitten);

    // Holds just these four fields. Level therefore falls back to 1 and ID to -1, and a timer at
    // Unix second 1 is long past, so no growth timestamp is left even though is_kitten is true.
    cat->Load(
        Json::Object{{"rating", 1}, {"tag_quality_distribution", "even"}, {"is_kitten", true}, {"kitten_timer", 1}});
    EXPECT_EQ(cat->Level(), 1);
    EXPECT_EQ(cat->ID(), -1);
    EXPECT_FALSE(cat->KittenGrowthTimestamp());
    EXPECT_EQ(cat->CatSex(), CatSex::Male);
    EXPECT_TRUE(cat->IsVisitorCat());
    EXPECT_THAT(cat->GetGeneIds(), testing::ElementsAre(5, 101, 201, 303, 406, 501));
}

// Primary 2 becomes gene 302 and secondary 202 becomes 402. The hidden 5 is looked up unchanged,
// is no primary colour, and so is logged and left null.
TEST_F(CatRecord, OldColourNumbersBecomeGenesButHiddenOnesAreTakenAsGiven) {
    const auto cat = MakeCat(
        {}, {{"primary_colour", 2}, {"secondary_colour", 202}, {"primary_colour_hidden", 5}, {"eyes_hidden", 108}});
    EXPECT_EQ(cat->Genes().GetPhotoData().Dump(), R"({"p":5,"e":101,"b":201,"pc":302,"sc":402,"per":501})");
    EXPECT_FALSE(cat->Genes().HiddenPrimary);
    EXPECT_EQ(Logged("Couldn't find PrimaryColour gene with ID: 5"), 1);
    EXPECT_TRUE(cat->Genes().HiddenEyeColour->IsHeterochromatic);
    EXPECT_EQ(cat->Genes().ToBalancingGeneString(false),
              "{`pattern`:5-`eyes`:101-`body`:201-`primary_colour`:302-`secondary_colour`:402}");
}

TEST_F(CatRecord, OnlyTheTagsOfPatternBodyAndPersonalityAreWorthAnything) {
    const auto& genes = BalancingData::InUse().Get<GeneBalancingData>();
    const auto rating = BalancingData::InUse().Get<CatRatingBalancingData>().GetRatingData(1);
    // A level five past the last one scores as the last level does.
    const auto young = MakeCat(), old = MakeCat({{"level", rating->TotalLevels + 5}});

    const int patternTag = genes.GetByID(5)->GeneTags.at(0);
    // Three genes share the total, so each tag is worth about a third of it.
    EXPECT_NEAR(young->GetTagScore(patternTag), rating->StartingTotalTagQuality / 3.0, 1);
    EXPECT_NEAR(old->GetTagScore(patternTag), rating->FinalTotalTagQuality / 3.0,
                rating->FinalTotalTagQuality / 100.0 + 1);
    EXPECT_EQ(old->GetTagScore(genes.GetByID(303)->GeneTags.at(0)), 0);
    EXPECT_EQ(young->GetFutureTagQualityScores(rating->TotalLevels).Body, old->BodyTagQuality());
    // Unlike a cat's own level, a target past the last level is not clamped: it is logged and
    // scores 0.
    EXPECT_EQ(young->GetFutureTagQualityScores(rating->TotalLevels + 1).Body, 0);
    EXPECT_EQ(Logged("Invalid target cat level: "), 1);
}

TEST_F(CatRecord, TheStartingMalesColoursAreRaisedBy300WhenBelowTheirGenes) {
    struct Case {
        int primary, secondary, primaryGene, secondaryGene;
    };
    // 5 becomes 305 and 106 becomes 406, while 301 and 405 are gene IDs already and stay.
    for (const Case& c : {Case{5, 106, 305, 406}, Case{301, 405, 301, 405}}) {
        Json settings = BakedBalancing::Messages()["balancing_settings"];
        settings["starting_male_primary_colour_id"] = c.primary;
        settings["starting_male_secondary_colour_id"] = c.secondary;
        BalancingSettings::Instance().CurrentVersion().Load(settings);
        CatGenes genes;
        genes.LoadStartingMaleValues();
        EXPECT_EQ(genes.Primary ? genes.Primary->ID : -1, c.primaryGene) << c.primary;
        EXPECT_EQ(genes.Secondary ? genes.Secondary->ID : -1, c.secondaryGene) << c.secondary;
    }
    BakedBalancing::Load();
}

TEST_F(CatRecord, EveryPredefinedCatLoads) {
    for (const auto& row : BalancingData::InUse().Get<CatCustomBalancingData>().Data()) {
        EXPECT_THAT(CatData::FromCustom(*row)->GetGeneIds(), testing::Each(testing::Gt(0)));
    }
}

}  // namespace
