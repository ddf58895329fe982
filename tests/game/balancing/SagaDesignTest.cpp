// The saga must never leave a player stuck: every node can be passed with what the nodes before it are sure to give,
// without levelling anything up.

#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ItemTagTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "support/BakedBalancing.h"

namespace {

template <class Table>
const Table& Get() {
    return BalancingData::InUse().Get<Table>();
}

/// What a cat or a prop brings to a photo: a score for each of its tags.
using Subject = std::map<int, int>;

Subject Cat(std::initializer_list<int> genes, int rating = 1) {
    Subject cat;
    for (const int gene : genes) {
        for (const int tag : Get<GeneBalancingData>().GetByID(gene)->GeneTags) {
            // No distribution gives a gene less than a quarter.
            cat[tag] =
                Get<CatRatingBalancingData>().GetRatingData(rating)->StartingTotalTagQuality / (rating > 1 ? 4 : 3);
        }
    }
    return cat;
}

Subject PredefinedCat(std::string_view id) {
    const auto row = Get<CatCustomBalancingData>().GetData(id);
    const Json genes = Json::Parse(row->Genes);
    return Cat({genes["pattern"].AsInt(), genes["body"].AsInt(), genes["personality"].AsInt()}, row->Rating);
}

Subject Prop(const Balancing::ItemData& item) {
    Subject prop;
    const auto scores = Get<ItemTagScoreBalancingData>().GetTagScoresForItemRarity(item.Rarity);
    for (const int tag : item.CombinedTags) prop[tag] = static_cast<int>(scores.at(item.GetTagQuality(tag))->Min);
    return prop;
}

struct Club {
    std::vector<Subject> cats;
    std::vector<int> props;

    void Receive(const Balancing::RewardData& reward) {
        if (!reward.RewardCustomCatID.empty()) cats.push_back(PredefinedCat(reward.RewardCustomCatID));
        for (const auto& [item, quantity] : reward.GetItemsList()) {
            const auto blueprint = Get<BlueprintBalancingData>().GetDataFromBlueprintID(item);
            if (blueprint && quantity >= blueprint->ItemCostQuantity) props.push_back(blueprint->PropID);
        }
    }

    /// The best score of any photo that shows all the required tags; -1 when there is none.
    int BestScore(const Balancing::SagaMapNodeData& node) const {
        const auto task = Get<PhotoNodeBalancingData>().GetDataByName(node.Id);
        int best = -1;
        for (unsigned chosen = 0; chosen < 1u << cats.size(); ++chosen) {
            if (std::popcount(chosen) != std::min<int>(3, static_cast<int>(cats.size()))) continue;
            Subject photo;
            for (size_t i = 0; i < cats.size(); ++i) {
                if (chosen >> i & 1) Add(cats[i], photo);
            }
            const auto spot = Get<PhotoSpotBalancingData>().GetPhotoSpot(node.PhotoSpotID);
            best = std::max(best, BestFurnished(*task, photo, spot->FurnitureSpotIDs));
        }
        return best;
    }

    int BestFurnished(const Balancing::PhotoNodeData& task, const Subject& photo, std::span<const int> spots) const {
        if (spots.empty()) return Score(task, photo);
        int best = -1;
        for (const int id : props) {
            const auto item = Get<ItemBalancingData>().GetItemFromID(id);
            if (!Get<FurnitureSpotsBalancingData>().GetSpot(spots.front())->IsItemValidForSpot(item.get())) continue;
            Subject furnished = photo;
            Add(Prop(*item), furnished);
            best = std::max(best, BestFurnished(task, furnished, spots.subspan(1)));
        }
        return best;
    }

    static void Add(const Subject& subject, Subject& photo) {
        for (const auto& [tag, score] : subject) photo[tag] += score;
    }

    static int Score(const Balancing::PhotoNodeData& task, const Subject& photo) {
        const auto isShown = [&](int tag) { return photo.contains(tag); };
        if (!std::ranges::all_of(task.VisibleTags, isShown) || !std::ranges::all_of(task.RequiredThemeTags, isShown)) {
            return -1;
        }
        int score = 0;
        for (const int tag : task.VisibleTags) score += photo.at(tag);
        for (const int tag : task.HiddenTags) score += isShown(tag) ? photo.at(tag) : 0;
        return score;
    }
};

class SagaDesign : public BalancingTest {
protected:
    SagaDesign() { BakedBalancing::Load(); }

    static Club NewClub(std::string_view kitten) {
        const auto& start = BalancingSettings::Current().StartingValues;
        Club club;
        club.cats = {Cat({start.StartingMalePatternID, start.StartingMaleBodyID, start.StartingMalePersonalityID}),
                     PredefinedCat(kitten)};
        for (const auto& spot : Get<FurnitureSpotsBalancingData>().Data()) club.props.push_back(spot->StartingPropID);
        return club;
    }

    static Subject FirstKitten() {
        const auto& nuf = BalancingSettings::Current().NUF;
        return Cat({nuf.FirstBreedPatternID, nuf.FirstBreedBodyID, nuf.FirstBreedPersonalityID});
    }

    static void Play(const Balancing::SagaMapNodeData& node, Club& club) {
        const auto task = Get<PhotoNodeBalancingData>().GetDataByName(node.Id);
        EXPECT_GE(club.BestScore(node), task->MinScore) << node.Id;
        club.Receive(*task->GetOneOffRewardData());
    }
};

TEST_F(SagaDesign, TheTutorialsThirdNodeNeedsTheFirstBredKittenWhicheverKittenWasPicked) {
    const auto& nodes = Get<SagaMapNodeBalancingData>();
    for (const auto& kitten : BalancingSettings::Current().NUF.GetKittenPickerOptions()) {
        Club club = NewClub(kitten);
        Play(*nodes.GetDataByOrderID(0), club);
        Play(*nodes.GetDataByOrderID(1), club);
        EXPECT_EQ(club.BestScore(*nodes.GetDataByOrderID(2)), -1);
        club.cats.push_back(FirstKitten());
        Play(*nodes.GetDataByOrderID(2), club);
    }
}

TEST_F(SagaDesign, EveryNodeCanBePassedWithWhatTheEarlierOnesGive) {
    for (const bool isEvent : {false, true}) {
        Club club = NewClub(BalancingSettings::Current().NUF.GetKittenPickerOptions().front());
        club.cats.push_back(FirstKitten());
        for (const auto& node : Get<SagaMapNodeBalancingData>().Data()) {
            if ((node->ArcID < 0) == isEvent) Play(*node, club);
        }
    }
}

}  // namespace
