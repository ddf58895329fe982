#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/table/BalancingDataBase.h"
#include "support/BakedBalancing.h"

namespace {

using ContentRules = BalancingTest;

/// One table of the game's own data with some columns of one row changed. Row -1 is a copy of the first row, added.
struct Change {
    const char* table;
    int row;
    const char* columns;
    const char* message;
    /// Where the rule lives, when not with the changed table.
    const char* validated = nullptr;
};

/// Whether the changed table still passes its rules for a client of 1.13.0.
bool ValidateChanged(const Change& change) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    auto& rows = tables[change.table].AsArray();
    if (change.row < 0) rows.push_back(rows.front());
    Json& row = change.row < 0 ? rows.back() : rows.at(change.row);
    const Json columns = Json::Parse(change.columns);
    for (const auto& [key, value] : columns.Members()) row[key] = value;

    BalancingData data;
    EXPECT_TRUE(data.Load(tables));
    const auto table =
        std::ranges::find(data.Data(), std::string_view(change.validated ? change.validated : change.table),
                          &BalancingDataBase::SQLTableName);
    return (*table)->ValidateData(data, {1, 13, 0}, "default");
}

TEST_F(ContentRules, EachRuleRefusesItsBreachInItsOwnWords) {
    const Change breaches[] = {
        {"cat_custom", 0, R"({"genes": "{`pattern`:5-`pattern_hidden`:5}"})",
         "[CatCustom 0 1.13.0 default] Visible and hidden genes match! pattern == 5"},
        {"cat_custom", 0, R"({"genes": "{`pattern`:5}"})",
         "[CatCustom 0 1.13.0 default] Key not found in gene dict eyes"},
        {"cat_custom", 0, R"({"genes": "{`pattern`:205}"})", "Gene not found in gene data 205"},
        {"cat_custom", 0, R"({"rating": 99})", "[CatCustom Angus 1.13.0 default] Does not have a valid rating"},
        {"cat_custom", 0, R"({"tag_quality_distribution": ""})", "does not have valid TagQualityDistribution"},
        {"cat_xp_required", 2, R"({"cat_level": 4})",
         "[CatXPRequired 2 1.13.0 default] Levels don't start at 1 and include every level"},
        {"cat_xp_required", 1, R"({"xp_required": 0, "sc_required": 0})",
         "Every level above 1 must have a positive amount of XP required or SC required"},
        {"cat_xp_required", 7, R"({"skill_level_unlocked": 1})",
         "[CatXPRequired 7 1.13.0 default] Passive skill levels must increase by 1 each time. Going from 1 to 1"},
        {"cat_xp_required", 5, R"({"skill_level_unlocked": 3})", "Active skill levels must increase by 1 each time."},
        {"cat_xp_required", 0, R"({"skill_level_unlocked": 2})",
         "Skill level unlocked should be -1 when skill type unlocked is -1: 2"},
        {"cat_xp_required", 0, R"({"skill_type_unlocked": 7})",
         "Skill type unlocked must be active, passive, or -1: 7"},
        {"skill", 0, R"({"data_02": "x"})", "[Skill boosts_bold 1.13.0 default] Boost value is not a float: x"},
        {"skill", 0, R"({"data_02": "0"})", "Boost amount is <= 0.0: 0"},
        {"skill", 0, R"({"data_01": "x"})", "Tag value is not an int: x"},
        {"skill", 0, R"({"data_01": "77777"})", "Target tag ID doesn't exist: 77777"},
        {"skill", 0, R"({"skill_behaviour": 1})", "Target tag isn't a gene tag: 2308 - "},
        {"cat_skill_assignment", 0, R"({"personality_id": 203})",
         "[CatSkillAssignment 1.13.0default]: 203-boosts_flamboyant - Gene"},
        {"cat_skill_assignment", 0, R"({"personality_id": 77})", "77-boosts_flamboyant - Cannot find gene"},
        {"cat_skill_assignment", 0, R"({"skill_id": "nobody"})", "505-nobody - Cannot find skill"},
        {"cat_score", 0, R"({"id": 0})", "[CatScoreData 0 1.13.0 default] CatScore balancing data has an ID of 0."},
        {"cat_score", 2, R"({"id": 99})", "[CatScoreData 10 1.13.0 default] Missing CatScore ID: 9"},
        {"gene_type", 0, R"({"tag_redirect_to_gene_id": 77})", "[Gene 1 1.13.0 default] Gene redirect id not found: 77",
         "gene"},
        {"gene", 0, R"({"tags": [99999]})", "[Gene 1 1.13.0 default] Gene Tag not found: 99999"},
        {"gene", 0, R"({"rarity": 42})", "Gene Rarity not found: 42"},
        {"gene", 0, R"({"type": 42})", "Gene Type not found: 42"},
        {"colours", 0, R"({"gene_id": 999})", "[Colour 1 1.13.0 default] Gene ID not found: 999"},
        {"colours", 0, R"({"tags": [9]})", "Colour Tag not found: 9"},
        {"convo_floating_head", 0, R"({"pose_blend": 1.01})", "PoseBlend not between 0 and 1: 1.01"},
        {"convo_floating_head", 0, R"({"locator_id": ""})", "Locator ID is empty: ''"},
        {"convo_floating_head", 0, R"({"character_id": 99})", "Character not found: 99"},
        {"convo_floating_head", 0, R"({"pose_id": -1})", "Pose is negative: -1"},
        {"convo_floating_head", -1, "{}", "[Conversation Floating Head 1 1.13.0 default] Step already exists: 1"},
        {"convo_in_person", -1, "{}", "[Conversation In Person 1 1.13.0 default] Step already exists: 1"},
        {"convo_in_person", 0, R"({"left_pose_id": -1})",
         "Expected Pose for left character, pose is negative: pose -1 for character 1"},
        {"convo_in_person", 0, R"({"left_character_id": 98, "right_character_id": 99})", "98 and 99"},
        {"saga_map_node", 0, R"({"node_type": 0})",
         "[SagaMapNode sleepover_1 1.13.0 default] Unrecognised node_type(0)"},
        {"saga_map_node", -1, "{}", "A SagaMapNode with this id already exists"},
        {"saga_map_node", -1, R"({"id": "1_1b", "order_id": 0})", "A SagaMapNode with the order_id(0) already exists"},
        {"saga_map_node", -1, R"({"id": "1_1b"})",
         "[SagaMapNode 1_1b 1.13.0 default] Couldn't find matching PhotoNode"},
        {"saga_map_node", 0, R"({"after_flow_conversation_id": "x"})", "Couldn't find matching ConvoInPerson(x)"},
        {"chapter", 2, R"({"saga_arc_id": 9})", "Saga arc ID not found: 9"},
        {"chapter", 0, R"({"highlight_prop_id": 3})", "[Chapter 0 1.13.0 default] Highlight prop ID not found: 3"},
        {"chapter", 0, R"({"platinum_reward_id": "x"})", "Platinum Reward not found, ID: x"},
        {"user_xp_required", 1, R"({"xp_required": 0})",
         "[UserXPRequired 1 1.13.0 default] Every level above 1 must have a positive amount of XP required"},
        {"user_xp_required", 1, R"({"user_level": 3})", "Levels don't start at 1 and include every level"},
        {"user_xp_required", 0, R"({"reward_id": "x"})", "Reward not found: x"},
        {"user_xp_required", 0, R"({"max_cat_level": 21})",
         "Max Cat Level higher than number of cat levels that exist: 21"},
        {"photo_node", -1, "{}", "[PhotoNode 1_1 1.13.0 default] A PhotoNode with this id already exists"},
        {"photo_node", -1, R"({"id": "x"})", "[PhotoNode x 1.13.0 default] Couldn't find matching SagaMapNode"},
        {"photo_node", 0, R"({"min_score": 200})", "'min_score'(200) is larger than 'max_score'(190)"},
        {"photo_node", 0, R"({"min_score": -1})", "'min_score'(-1) cannot be negative"},
        {"photo_node", 0, R"({"sc_min": 70})", "'sc_min'(70) is larger than 'sc_max'(60)"},
        {"photo_node", 0, R"({"sc_max": -2, "sc_min": -3})", "'sc_max'(-2) cannot be negative"},
        {"photo_node", 0, R"({"score_grading_id": "x"})", "Couldn't find PhotoGrading(x) for 'score_grading_id'"},
        {"photo_node", 0, R"({"sc_grading_id": ""})", "Couldn't find PhotoGrading() for 'sc_grading_id'"},
        {"photo_node", 0, R"({"oneoff_reward": "x"})", "Couldn't find Reward(x)"},
        {"photo_node", 0, R"({"gacha_id": "x"})", "Couldn't find GachaDef(x)"},
        {"photo_grading", -1, "{}", "[PhotoGrading score 1.13.0 default] A PhotoGrading with this id already exists"},
        {"photo_grading", 0, R"({"min_percentages": [0.9, -0.5]})",
         "The smallest percentage can't be less than 0, but was -0.5"},
        {"photo_grading", 0, R"({"min_percentages": [1.5, 0]})", "but was 1.5"},
        {"events_data", 0, R"({"minimum_reward": ""})",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default MinimumReward: Reward not found: "},
        {"events_data", 0, R"({"maximum_reward": "x"})", "MaximumReward: Reward not found: x"},
        {"events_data", -1, "{}", "PromptID: PromptID already in use: prompt.sofa_squad"},
        {"npc_event_photo", 0, R"({"photo_data": "[1]"})", "[1.13.0default6] Cannot unpack PhotoData as json"},
        {"npc_event_photo", 0, R"({"character_id": 99})", "Cannot find character for ID 99"},
        {"npc_event_photo", -1, R"({"id": 60})", "[1.13.0default60] Duplicate photo found"},
        {"mission", 0, R"({"objective_count": 0})",
         "[MissionData weekly 1.13.0 default] Mission ObjectiveCount must be a positive non-zero integer"},
        {"mission", 0, R"({"reward_id": "5:x-9"})", "No Reward[x] could be found"},
        {"mission", -1, "{}", "Mission ID [weekly] has already been used"},
        {"objective", -1, "{}", "[ObjectiveData breed_1 1.13.0 default] Objective ID [breed_1] has already been used"},
        {"objective", 0, R"({"reward_id": ""})", "No Reward[] could be found"},
        {"breeding_modifier", 0, R"({"item_id": 99999})", "[BreedingModifier 12 1.13.0 default] Item not found: 99999"},
    };
    for (const Change& breach : breaches) {
        EXPECT_FALSE(ValidateChanged(breach)) << breach.table << " " << breach.columns;
        EXPECT_GT(Logged(breach.message), 0) << breach.table << " " << breach.columns;
        Logged("");
    }
}

TEST_F(ContentRules, SomeOddRowsPassAndSomeAreOnlyReported) {
    const Change reported[] = {
        {"convo_in_person", 0, R"({"reward_id": "x"})", "Could not find Reward with 'reward_id'[x]"},
        {"skill", 0, R"({"skill_behaviour": 0})", "Skill behaviour: INVALID not being validated"},
        {"convo_in_person", 0, R"({"left_character_id": 0, "left_pose_id": -1})", nullptr},
        {"skill", 0, R"({"skill_behaviour": 1002, "data_01": ""})", nullptr},
    };
    for (const Change& change : reported) {
        EXPECT_TRUE(ValidateChanged(change)) << change.table << " " << change.columns;
        if (change.message) EXPECT_EQ(Logged(change.message), 1) << change.table << " " << change.columns;
    }
}

TEST_F(ContentRules, AnEventNeedsTenNonPlayerPhotos) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    auto& photos = tables["npc_event_photo"].AsArray();
    photos.resize(10);
    BalancingData data;
    data.Load(tables);
    const auto& table = data.Get<NPCEventPhotoBalancingData>();
    EXPECT_TRUE(table.ValidateData(data, {1, 13, 0}, "default"));
    photos.pop_back();
    data.Load(tables);
    EXPECT_FALSE(table.ValidateData(data, {1, 13, 0}, "default"));
    EXPECT_EQ(Logged("[1.13.0default] Not enough photos found, need 10, has 9"), 1);
}

}  // namespace
