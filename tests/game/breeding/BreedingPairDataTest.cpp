/*
 * Checks how BreedingPairDataManager answers for two kinds of pair. Two of the player's own cats
 * are worked out at once from the balancing tables and cached, while ids without records go to the
 * server and stay incomplete until a message brings the data. The tests stall the server's direct
 * answers and hand messages to the dispatcher themselves, so they choose the moment when a record
 * completes. Asking again before or after that moment has to give the same shared data, which is
 * why many checks compare pointers and not contents.
 */
#include <climits>
#include <cmath>

#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/BreedingPairDataManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/VOSKUser.h"

namespace {

class BreedingPairs : public PlayerScreensTest {
protected:
    static BreedingPairDataManager& Manager() { return *GameContext::Instance()->BreedingPairDataManager; }
    // Gives null when no owned cat has the name, so callers assert on the result before they use
    // it.
    static CatPtr Named(std::string_view name) {
        for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
            if (cat->Name() == name) return cat;
        }
        return nullptr;
    }
    // Goes straight to the dispatcher with the payload under its key, past the fake server, as if
    // the server had sent the message unasked.
    static void Receive(std::string_view key, const Json::Object& payload) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Object{{std::string(key), payload}});
    }
};

TEST_F(BreedingPairs, APairOfOwnCatsIsWorkedOutFromTheTablesOnceAndCached) {
    const CatPtr bella = Named("Bella"), hugo = Named("Hugo");
    ASSERT_TRUE(bella && hugo);
    const auto first = Manager().GetPairData(bella->ID(), hugo->ID());
    ASSERT_TRUE(first->IsComplete());
    const auto& pair = *first->Data();

    // The table row is the mean of the two scores, rounded down: scores of 3 and 4 give 3.5 and so
    // row 3.
    const int score = static_cast<int>(std::floor(
        (BreedingPairDataManager::GetCatScore(*bella) + BreedingPairDataManager::GetCatScore(*hugo)) * 0.5f));
    const auto row = BalancingManager::Get<CatScoreBalancingData>().GetDataFromID(score);
    ASSERT_TRUE(row);
    const float multiplier = BalancingSettings::Current().Breeding.BreedingTimeMultiplier;
    // The time is cut to whole minutes and is never under five seconds. With a multiplier of 1, a
    // row of 150 s gives 60 * (150 / 60) = 120, and a row of 45 s gives 0, which becomes 5.
    EXPECT_EQ(pair.TimerSecs(), std::max(5, 60 * (static_cast<int>(multiplier * row->BreedingTimerSecs) / 60)));
    EXPECT_EQ(pair.Cost(), row->BreedingCostSC);
    EXPECT_EQ(pair.GetCurrencyType(), CurrencyType::Soft);

    const auto second = Manager().GetPairData(bella->ID(), hugo->ID());
    EXPECT_TRUE(second->IsComplete());
    // Compares the data's identity: a second ask must hand out the cached record, not an equal
    // copy.
    EXPECT_EQ(second->Data(), first->Data());
    EXPECT_FALSE(Manager().GetPairData(hugo->ID(), bella->ID())->Data() == first->Data()) << "pairs are ordered";
    EXPECT_TRUE(m_gameServer.Requests("/breeding_pair").empty());
}

TEST_F(BreedingPairs, APairWithoutRecordsIsAskedForOnceAndTheReplyCompletesIt) {
    // The answer comes as a message of its own, whenever it comes.
    m_gameServer.Reply("/breeding_pair", [this](const Server::RawRequest&) { return m_gameServer.Stall(); });
    // The second ask comes while the first is unanswered, so it must join the waiting record and
    // not send a request of its own.
    const auto first = Manager().GetPairData(9001, 9002);
    const auto again = Manager().GetPairData(9001, 9002);
    EXPECT_EQ(again, first);
    Play("wait 0.5");
    EXPECT_FALSE(first->IsComplete());
    EXPECT_EQ(m_gameServer.Requests("/breeding_pair").size(), 1u);

    // The lists are sent out of order on purpose, with the lightest colour and the less likely
    // gene first, so the checks below show that the record ranks them itself.
    Receive("breeding_pair", {{"mother_id", 9001},
                              {"father_id", 9002},
                              {"breed_cost", 3},
                              {"currency_type", 2},
                              {"breeding_timer", 600},
                              {"primary_colours", Json::Array{Json::Object{{"colour_id", 301}, {"weight", 20}},
                                                              Json::Object{{"colour_id", 302}, {"weight", 50}},
                                                              Json::Object{{"colour_id", 303}, {"weight", 50}}}},
                              {"gene_chances", Json::Array{Json::Object{{"id", 205}, {"chance", 0.25}},
                                                           Json::Object{{"id", 16}, {"chance", 0.5}}}}});
    ASSERT_TRUE(first->IsComplete());
    // This reference is read again after the second message, which works only because the record
    // is refilled and not replaced by a new object.
    const auto& pair = *first->Data();
    EXPECT_EQ(pair.Cost(), 3);
    EXPECT_EQ(pair.GetCurrencyType(), CurrencyType::Premium);
    EXPECT_EQ(pair.TimerSecs(), 600);
    // Equal weights share a rank, and ranks have no gaps.
    EXPECT_EQ(pair.GetColourWeightAndIndex(true, 302), std::pair(50.0f, 0));
    EXPECT_EQ(pair.GetColourWeightAndIndex(true, 303), std::pair(50.0f, 0));
    // The two colours of weight 50 take rank 0 together, so the next weight gets rank 1 and not 2.
    EXPECT_EQ(pair.GetColourWeightAndIndex(true, 301), std::pair(20.0f, 1));
    // A colour that is not in the list weighs nothing and ranks behind every real one.
    EXPECT_EQ(pair.GetColourWeightAndIndex(true, 399), std::pair(0.0f, INT_MAX));
    EXPECT_EQ(pair.GetColourWeightAndIndex(false, 302), std::pair(0.0f, INT_MAX)) << "no secondary list was sent";
    // Gene 16 was sent second but has the higher chance, 0.5 against 0.25, so it comes first.
    EXPECT_EQ(pair.GeneIDChances().front().first, 16);
    EXPECT_FLOAT_EQ(pair.GetGeneIDChance(205), 0.25f);
    EXPECT_FLOAT_EQ(pair.GetGeneIDChance(1), 0.0f);
    EXPECT_TRUE(Manager().PendingPairRequests().empty());

    // Later data for the pair replaces the record in place, and a list that is not sent stays.
    Receive("breeding_pair", {{"mother_id", 9001}, {"father_id", 9002}, {"breed_cost", 4}});
    EXPECT_EQ(pair.Cost(), 4);
    EXPECT_EQ(pair.PrimaryColourWeights().size(), 3u);
    EXPECT_EQ(Manager().GetPairData(9001, 9002)->Data(), first->Data());
}

TEST_F(BreedingPairs, AnOffspringPreviewIsSharedByTheSameAskAndFilledFromGeneTexts) {
    m_gameServer.Reply("/offspring", [this](const Server::RawRequest&) { return m_gameServer.Stall(); });
    // The last argument is part of what makes two asks the same: 3 twice shares one record and one
    // request, while 2 makes another, hence the two requests below.
    const auto first = Manager().GetPairOffspringPreviewData(9001, 9002, 3);
    EXPECT_EQ(Manager().GetPairOffspringPreviewData(9001, 9002, 3), first);
    EXPECT_NE(Manager().GetPairOffspringPreviewData(9001, 9002, 2), first);
    Play("wait 0.5");
    EXPECT_EQ(m_gameServer.Requests("/breeding_pair/offspring").size(), 2u);

    // Each offspring's genes travel as JSON text inside a JSON string, so they are parsed a second
    // time.
    const std::string genes = R"({"pattern":1,"eyes":101,"body":201,"primary_colour":301,"secondary_colour":401,
                                  "personality":501})";
    // The message names the parents but gives no count; its three entries are as many as the first
    // ask wanted. The 7 stands where a text is expected.
    Receive("preview_offspring",
            {{"mother_id", 9001}, {"father_id", 9002}, {"offspring", Json::Array{genes, 7, genes}}});
    ASSERT_TRUE(first->IsComplete());
    const auto& offspring = first->Data()->OffspringData();
    // The bad entry still takes up a slot, so the third kitten keeps index 2.
    ASSERT_EQ(offspring.size(), 3u);
    EXPECT_TRUE(offspring[0] && offspring[2]);
    EXPECT_FALSE(offspring[1]) << "an entry that is no gene text leaves its slot empty";
    EXPECT_EQ(offspring[0]->GetGene(GeneType::Eyes)->ID, 101);
}

}  // namespace
