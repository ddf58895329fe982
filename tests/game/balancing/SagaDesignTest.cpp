// The saga must never leave a player stuck: every node can be passed with what the nodes before it are sure to give,
// without levelling anything up, and every gate can be opened with what those nodes pay for.

#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/GachaTables.h"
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

// Interpolates from first at level 1 to last at lastLevel and drops the fraction. Grown(10, 20, 2,
// 5) is a quarter of the way, 12.5, and gives 12. lastLevel must be above 1, since lastLevel - 1
// is the divisor.
int Grown(float first, float last, int level, int lastLevel) {
    return static_cast<int>(std::lerp(first, last, static_cast<float>(level - 1) / static_cast<float>(lastLevel - 1)));
}

struct Cat {
    Subject Tags(int level) const {
        const auto quality = Get<CatRatingBalancingData>().GetRatingData(rating);
        const int total =
            Grown(quality->StartingTotalTagQuality, quality->FinalTotalTagQuality, level, quality->TotalLevels);
        Subject tags;
        // A tag that two genes share is assigned, not added up, so it counts once per cat. A total
        // of 100 gives each tag 33 at rating 1 and 25 above that.
        for (const int gene : genes) {
            // No distribution gives a gene less than a quarter.
            for (const int tag : Get<GeneBalancingData>().GetByID(gene)->GeneTags)
                tags[tag] = total / (rating > 1 ? 4 : 3);
        }
        return tags;
    }

    // Braced initialisers fill these members by position, so genes must stay ahead of rating.
    // Where the rating is left out it is 1, as for the starting cat and the first bred kitten.
    std::array<int, 3> genes;
    int rating = 1;
};

Cat PredefinedCat(std::string_view id) {
    // The row is read at once, so the id must exist in the table.
    const auto row = Get<CatCustomBalancingData>().GetData(id);
    const Json genes = Json::Parse(row->Genes);
    return {{genes["pattern"].AsInt(), genes["body"].AsInt(), genes["personality"].AsInt()}, row->Rating};
}

Subject Prop(const Balancing::ItemData& item, int level) {
    Subject prop;
    // A prop's score depends on its rarity and on the quality of each tag, so two tags of one prop
    // can grow between different limits.
    const auto scores = Get<ItemTagScoreBalancingData>().GetTagScoresForItemRarity(item.Rarity);
    for (const int tag : item.CombinedTags) {
        const auto& score = *scores.at(item.GetTagQuality(tag));
        prop[tag] = Grown(score.Min, score.Max, level, score.MaxLevel);
    }
    return prop;
}

// A simulated player's belongings. Pass and Receive add to them, LevelUp spends them, and
// BestScore only reads them. Copying a Club gives an independent one, which lets a test try out
// spending without losing the original.
struct Club {
    std::vector<Cat> cats;
    std::vector<int> props;
    // One level shared by the cats, so a cat received later counts at this level too.
    int catLevel = 1;
    std::set<int> propsAtLevel2;
    /// What is left of these is the budget for levelling.
    int coins = 0;
    int catXP = 0;
    int followers = 0;
    /// The items that replaying a passed node can drop.
    std::set<int> drops;

    /// Passes a node once, with the lowest grade.
    void Pass(const Balancing::PhotoNodeData& task) {
        Receive(*task.GetOneOffRewardData());
        coins += task.SoftCurrencyMin;
        // Grades run from best to worst, so the last entry is the lowest grade's reward.
        followers += task.GradeXpRewards.back();
        const auto machine = Get<GachaDefsBalancingData>().GetDefinitionFromID(task.GachaID);
        // Follows the machine's step to its buckets and on to their contents. The odds don't
        // matter, because a passed node can be replayed until the item drops.
        for (const auto& bucket : Get<GachaBucketsBalancingData>().GetDefinitionsFromStepID(machine->GachaStep)) {
            for (const auto& entry : Get<GachaBucketContentsBalancingData>().GetDefinitionsFromBucketID(bucket->ID)) {
                drops.insert(entry->ItemID);
            }
        }
    }

    /// Raises each prop once if its parts can be had, and then all the cats alike, as far as the purse and the cap go.
    void LevelUp() {
        const auto& levels = Get<UserXPRequiredBalancingData>();
        // The followers gathered so far decide the player level, and that level's row caps both
        // cats and furniture.
        const auto caps = levels.GetDataForLevel(levels.ConvertTotalFollowersToLevel(followers).Level);
        for (const int id : props) {
            const auto item = Get<ItemBalancingData>().GetItemFromID(id);
            const auto cost = Get<FurnitureLevelCostsBalancingData>().GetDataForRarityLevel(item->Rarity, 2);
            // Parts are only a yes or no question: the blueprint can drop or it can't, and the
            // amount needed is not compared. Testing for zero parts first means the blueprint is
            // looked up only for props that need parts.
            const bool hasParts = cost->PartsRequired == 0 || drops.contains(item->GetBlueprintData()->BlueprintID);
            // A prop that can't be raised is skipped without ending the loop, so a cheaper one
            // further on can still be bought.
            if (caps->MaxFurnitureLevel < 2 || !hasParts || coins < cost->SCRequired) continue;
            coins -= cost->SCRequired;
            propsAtLevel2.insert(id);
        }
        const int count = static_cast<int>(cats.size());
        for (; catLevel < caps->MaxCatLevel; ++catLevel) {
            const auto cost = Get<CatXPRequiredBalancingData>().GetDataForLevel(catLevel + 1);
            // The cats rise together or not at all. With three cats and a cost of 50 coins and 20
            // XP each, the step needs 150 coins and 60 XP; if either falls short, catLevel and the
            // purse stay as they are.
            if (coins < count * cost->SCRequired || catXP < count * cost->XpRequired) return;
            coins -= count * cost->SCRequired;
            catXP -= count * cost->XpRequired;
        }
    }

    void Receive(const Balancing::RewardData& reward) {
        coins += reward.RewardSC;
        catXP += reward.RewardCatXPCurrency;
        followers += reward.RewardXP;
        if (!reward.RewardCustomCatID.empty()) cats.push_back(PredefinedCat(reward.RewardCustomCatID));
        // Only furniture that comes built counts: the game has no screen that builds a prop from its parts.
        for (const auto& [item, quantity] : reward.GetItemsList()) {
            // Having a blueprint that leads to it marks an item as a prop. A quantity of 3 still
            // adds a single entry.
            if (quantity > 0 && Get<BlueprintBalancingData>().GetDataFromPropID(item)) props.push_back(item);
        }
    }

    /// The best score of any photo that shows all the required tags; -1 when there is none.
    int BestScore(const Balancing::SagaMapNodeData& node) const {
        const auto task = Get<PhotoNodeBalancingData>().GetDataByName(node.Id);
        int best = -1;
        // Each bit of chosen stands for one cat, so the loop runs through the possible groups, and
        // the popcount keeps those of three, or of everyone when there are fewer. Four cats leave
        // the masks 7, 11, 13 and 14; two cats leave only 3. The shift limits this to fewer than
        // 32 cats.
        for (unsigned chosen = 0; chosen < 1u << cats.size(); ++chosen) {
            if (std::popcount(chosen) != std::min<int>(3, static_cast<int>(cats.size()))) continue;
            Subject photo;
            for (size_t i = 0; i < cats.size(); ++i) {
                // Tags that several of the chosen cats share add up across them.
                if (chosen >> i & 1) Add(cats[i].Tags(catLevel), photo);
            }
            const auto spot = Get<PhotoSpotBalancingData>().GetPhotoSpot(node.PhotoSpotID);
            best = std::max(best, BestFurnished(*task, photo, spot->FurnitureSpotIDs));
        }
        return best;
    }

    int BestFurnished(const Balancing::PhotoNodeData& task, const Subject& photo, std::span<const int> spots) const {
        // Each call fills the first spot with every prop that fits and recurses on the rest, until
        // no spot is left and the photo can be scored. Every spot must be filled, so one that no
        // owned prop fits yields -1.
        if (spots.empty()) return Score(task, photo);
        int best = -1;
        for (const int id : props) {
            const auto item = Get<ItemBalancingData>().GetItemFromID(id);
            if (!Get<FurnitureSpotsBalancingData>().GetSpot(spots.front())->IsItemValidForSpot(item.get())) continue;
            // A fresh copy per prop keeps the tags of one candidate out of the next.
            Subject furnished = photo;
            Add(Prop(*item, propsAtLevel2.contains(id) ? 2 : 1), furnished);
            best = std::max(best, BestFurnished(task, furnished, spots.subspan(1)));
        }
        return best;
    }

    static void Add(const Subject& subject, Subject& photo) {
        // A new tag starts at 0. Being in the map is what makes a tag count as shown, even with a
        // score of 0.
        for (const auto& [tag, score] : subject) photo[tag] += score;
    }

    static int Score(const Balancing::PhotoNodeData& task, const Subject& photo) {
        const auto isShown = [&](int tag) { return photo.contains(tag); };
        // Visible and theme tags must be present, while hidden ones are a bonus. Say visible tags
        // 12 and 7 bring 30 and 20 and hidden tag 5 brings 10: the score is 60, without tag 5 it
        // is 50, and without tag 7 it is -1. A theme tag adds nothing by being required.
        if (!std::ranges::all_of(task.VisibleTags, isShown) || !std::ranges::all_of(task.RequiredThemeTags, isShown)) {
            return -1;
        }
        int score = 0;
        for (const int tag : task.VisibleTags) score += photo.at(tag);
        for (const int tag : task.HiddenTags) score += isShown(tag) ? photo.at(tag) : 0;
        return score;
    }
};

// Loads the baked tables in the constructor, before a test body runs, because the helpers read
// whatever balancing data is in use.
class SagaDesign : public BalancingTest {
protected:
    SagaDesign() { BakedBalancing::Load(); }

    static Club NewClub(std::string_view kitten) {
        const auto& start = BalancingSettings::Current().StartingValues;
        Club club;
        club.cats = {Cat{{start.StartingMalePatternID, start.StartingMaleBodyID, start.StartingMalePersonalityID}},
                     PredefinedCat(kitten)};
        // Each furniture spot contributes its starting prop, so a new club already has furniture
        // for its first photos.
        for (const auto& spot : Get<FurnitureSpotsBalancingData>().Data()) club.props.push_back(spot->StartingPropID);
        return club;
    }

    static Cat FirstKitten() {
        const auto& nuf = BalancingSettings::Current().NUF;
        return {{nuf.FirstBreedPatternID, nuf.FirstBreedBodyID, nuf.FirstBreedPersonalityID}};
    }

    static void Play(const Balancing::SagaMapNodeData& node, Club& club) {
        const auto task = Get<PhotoNodeBalancingData>().GetDataByName(node.Id);
        // The score is taken before Pass, so a node can't be helped by its own reward. A failure
        // doesn't stop the run, and later nodes are still checked.
        EXPECT_GE(club.BestScore(node), task->MinScore) << node.Id;
        club.Pass(*task);
    }

    static int TopGrades(const Club& club, int arc) {
        const auto nodes = Get<SagaMapNodeBalancingData>().FindAll(&Balancing::SagaMapNodeData::ArcID, arc);
        return static_cast<int>(std::ranges::count_if(nodes, [&](const auto& node) {
            const auto task = Get<PhotoNodeBalancingData>().GetDataByName(node->Id);
            const auto grading = Get<PhotoGradingBalancingData>().GetDataByName(task->ScoreGradingID);
            // The first threshold is the one for the best grade, so this counts the nodes of the
            // arc where the club can reach it.
            return club.BestScore(*node) >= grading->GetThresholds(task->MinScore, task->MaxScore).front();
        }));
    }
};

TEST_F(SagaDesign, TheTutorialsThirdNodeNeedsTheFirstBredKittenWhicheverKittenWasPicked) {
    const auto& nodes = Get<SagaMapNodeBalancingData>();
    for (const auto& kitten : BalancingSettings::Current().NUF.GetKittenPickerOptions()) {
        Club club = NewClub(kitten);
        Play(*nodes.GetDataByOrderID(0), club);
        Play(*nodes.GetDataByOrderID(1), club);
        // -1 means that some required tag can't be shown at all, not that the score is low. It has
        // to be checked before the bred kitten joins.
        EXPECT_EQ(club.BestScore(*nodes.GetDataByOrderID(2)), -1);
        club.cats.push_back(FirstKitten());
        Play(*nodes.GetDataByOrderID(2), club);
    }
}

TEST_F(SagaDesign, EveryNodeCanBePassedWithWhatTheEarlierOnesGive) {
    // Event nodes have a negative arc and get a club of their own, so neither run can lean on
    // rewards from the other. LevelUp is not called, which keeps cats and props at level 1.
    for (const bool isEvent : {false, true}) {
        Club club = NewClub(BalancingSettings::Current().NUF.GetKittenPickerOptions().front());
        club.cats.push_back(FirstKitten());
        for (const auto& node : Get<SagaMapNodeBalancingData>().Data()) {
            if ((node->ArcID < 0) == isEvent) Play(*node, club);
        }
    }
}

TEST_F(SagaDesign, EveryGateOpensToLevelsThatTheEarlierNodesPayFor) {
    Club club = NewClub(BalancingSettings::Current().NUF.GetKittenPickerOptions().front());
    club.cats.push_back(FirstKitten());
    int gates = 0;
    for (const auto& node : Get<SagaMapNodeBalancingData>().Data()) {
        if (node->ArcID < 0) continue;
        if (node->RequiredMaxedNodes > 0) {
            // Spending happens on a copy, so the next gate again starts from the full earnings
            // rather than from what this one left over.
            Club levelled = club;
            levelled.LevelUp();
            EXPECT_GE(TopGrades(levelled, node->RequiredMaxedNodesArc), node->RequiredMaxedNodes) << node->Id;
            ++gates;
        }
        // Passing comes after the gate check, so what the gated node itself gives doesn't help to
        // open it.
        club.Pass(*Get<PhotoNodeBalancingData>().GetDataByName(node->Id));
    }
    // Without this the test would also succeed on data that has no gates.
    EXPECT_GT(gates, 0);
}

}  // namespace
