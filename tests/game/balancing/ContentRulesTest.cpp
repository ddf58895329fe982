/*
 * Breaks the rules that the content tables check about their rows and expects each refusal to be
 * worded as listed. Most cases take one path: ValidateChanged takes the baked data, changes some
 * columns of one row, loads the result into a fresh BalancingData and validates a single table for
 * client 1.13.0 and the A/B version default. The remaining tests write small tables of their own
 * or change the number of rows. Messages are matched against the log, so rewording one in a table
 * breaks its case here.
 */
#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/table/BalancingDataBase.h"
#include "support/BakedBalancing.h"

namespace {

using ContentRules = BalancingTest;

/// One table of the game's own data with some columns of one row changed. Row -1 is a copy of the first row, added.
struct Change {
    const char* table;
    int row;
    // A JSON object whose members overwrite columns of the row. Columns it does not name keep
    // their baked values, so {} with row -1 adds an exact duplicate.
    const char* columns;
    // Null stands for a change that must pass without logging; the breaches all give a message.
    const char* message;
    /// Where the rule lives, when not with the changed table.
    const char* validated = nullptr;
};

/// Whether the changed table still passes its rules for a client of 1.13.0.
bool ValidateChanged(const Change& change) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    auto& rows = tables[change.table].AsArray();
    if (change.row < 0) rows.push_back(rows.front());
    // The reference is taken after the copy is added, because growing the array can move the rows
    // it holds. A row number beyond the end makes at() throw.
    Json& row = change.row < 0 ? rows.back() : rows.at(change.row);
    const Json columns = Json::Parse(change.columns);
    for (const auto& [key, value] : columns.Members()) row[key] = value;

    // A BalancingData of its own keeps the changed rows away from the tables in use, so one breach
    // cannot affect the next.
    BalancingData data;
    EXPECT_TRUE(data.Load(tables));
    // A rule may read another table's column: a wrong tag_redirect_to_gene_id in gene_type is
    // reported when gene is validated, so that case names gene as the table to validate.
    const auto table =
        std::ranges::find(data.Data(), std::string_view(change.validated ? change.validated : change.table),
                          &BalancingDataBase::SQLTableName);
    // Runs the rules of this one table, so errors that the change causes in other tables stay out
    // of the result.
    return (*table)->ValidateData(data, {1, 13, 0}, "default");
}

// The changes fall into a few kinds: a reference to an ID that does not exist, a value outside its
// range or of the wrong form, a gap or repeat in a sequence, and a copied row that breaks
// uniqueness. The number in a message is often the row's index, but some rules put the row's ID or
// name there, so row 0 of cat_custom appears both as 0 and as Angus.
TEST_F(ContentRules, EachRuleRefusesItsBreachInItsOwnWords) {
    // The cat_score case with ID 1000 shows how a cat's score is found: its gene weights are 2 for
    // the pattern, 1 for the eyes, 2 for the body and 1 for each of two colours, 2+1+2+1+1 = 7.
    // Moving the row for 7 to 1000 leaves that score without data. Where a minimum and a maximum
    // are changed together, as with sc_max -2 and sc_min -3, the order between them still holds,
    // so the case is about the sign.
    const Change breaches[] = {
        {"cat_custom", 0, R"({"genes": "{`pattern`:5-`pattern_hidden`:5}"})",
         "[CatCustom 0 1.13.0 default] Visible and hidden genes match! pattern == 5"},
        {"cat_custom", 0, R"({"genes": "{`pattern`:5}"})",
         "[CatCustom 0 1.13.0 default] Key not found in gene dict eyes"},
        {"cat_custom", 0, R"({"genes": "{`pattern`:205}"})",
         "[CatCustom 0 1.13.0 default] Gene not found in gene data 205"},
        {"cat_custom", 0, R"({"rating": 99})", "[CatCustom Angus 1.13.0 default] Does not have a valid rating"},
        {"cat_custom", 0, R"({"tag_quality_distribution": ""})",
         "[CatCustom Angus 1.13.0 default] does not have valid TagQualityDistribution"},
        {"cat_xp_required", 2, R"({"cat_level": 4})",
         "[CatXPRequired 2 1.13.0 default] Levels don't start at 1 and include every level"},
        {"cat_xp_required", 1, R"({"xp_required": 0, "sc_required": 0})",
         "[CatXPRequired 1 1.13.0 default] Every level above 1 must have a positive amount of XP required or SC "
         "required"},
        {"cat_xp_required", 7, R"({"skill_level_unlocked": 1})",
         "[CatXPRequired 7 1.13.0 default] Passive skill levels must increase by 1 each time. Going from 1 to 1"},
        {"cat_xp_required", 5, R"({"skill_level_unlocked": 3})",
         "[CatXPRequired 5 1.13.0 default] Active skill levels must increase by 1 each time. Going from 1 to 3"},
        {"cat_xp_required", 0, R"({"skill_level_unlocked": 2})",
         "[CatXPRequired 0 1.13.0 default] Skill level unlocked should be -1 when skill type unlocked is -1: 2"},
        {"cat_xp_required", 0, R"({"skill_type_unlocked": 7})",
         "[CatXPRequired 0 1.13.0 default] Skill type unlocked must be active, passive, or -1: 7"},
        {"skill", 0, R"({"data_02": "x"})", "[Skill boosts_bold 1.13.0 default] Boost value is not a float: x"},
        {"skill", 0, R"({"data_02": "0"})", "[Skill boosts_bold 1.13.0 default] Boost amount is <= 0.0: 0"},
        {"skill", 0, R"({"data_01": "x"})", "[Skill boosts_bold 1.13.0 default] Tag value is not an int: x"},
        {"skill", 0, R"({"data_01": "77777"})",
         "[Skill boosts_bold 1.13.0 default] Target tag ID doesn't exist: 77777"},
        {"skill", 0, R"({"skill_behaviour": 1})",
         "[Skill boosts_bold 1.13.0 default] Target tag isn't a gene tag: 2308 - Bold"},
        {"cat_skill_assignment", 0, R"({"personality_id": 203})",
         "[CatSkillAssignment 1.13.0default]: 203-boosts_flamboyant - Gene Suki is not a personality gene"},
        {"cat_skill_assignment", 0, R"({"personality_id": 77})",
         "[CatSkillAssignment 1.13.0default]: 77-boosts_flamboyant - Cannot find gene for personality ID"},
        {"cat_skill_assignment", 0, R"({"skill_id": "nobody"})",
         "[CatSkillAssignment 1.13.0default]: 505-nobody - Cannot find skill"},
        {"cat_score", 0, R"({"id": 0})",
         "[CatScoreData 0 1.13.0 default] CatScore balancing data has an ID of 0. This isn't actually needed as you "
         "shouldn't be able to get a score of zero."},
        {"cat_score", 2, R"({"id": 99})", "[CatScoreData 10 1.13.0 default] Missing CatScore ID: 9"},
        {"cat_score", 0, R"({"id": 1000})",
         "[CatScore 7 1.13.0 default] Unable to find minimum score data for ID7. \nRarities: pattern1, eyes1, body1, "
         "primary1, secondary1, \nGene Weights(including redirect): pattern2, eyes1, body2, primary1, secondary1, "
         "\nScore: pattern2, eyes1, body2, primary1, secondary1 = total 7"},
        {"gene_type", 0, R"({"tag_redirect_to_gene_id": 77})", "[Gene 1 1.13.0 default] Gene redirect id not found: 77",
         "gene"},
        {"gene", 0, R"({"tags": [99999]})", "[Gene 1 1.13.0 default] Gene Tag not found: 99999"},
        {"gene", 0, R"({"rarity": 42})", "[Gene 1 1.13.0 default] Gene Rarity not found: 42"},
        {"gene", 0, R"({"type": 42})", "[Gene 1 1.13.0 default] Gene Type not found: 42"},
        {"colours", 0, R"({"gene_id": 999})", "[Colour 1 1.13.0 default] Gene ID not found: 999"},
        {"colours", 0, R"({"tags": [9]})", "[Colour 1 1.13.0 default] Colour Tag not found: 9"},
        {"convo_floating_head", 0, R"({"pose_blend": 1.01})",
         "[Conversation Floating Head 0 1.13.0 default] PoseBlend not between 0 and 1: 1.01"},
        {"convo_floating_head", 0, R"({"locator_id": ""})",
         "[Conversation Floating Head 0 1.13.0 default] Locator ID is empty: ''"},
        {"convo_floating_head", 0, R"({"character_id": 99})",
         "[Conversation Floating Head 0 1.13.0 default] Character not found: 99"},
        {"convo_floating_head", 0, R"({"pose_id": -1})",
         "[Conversation Floating Head 0 1.13.0 default] Pose is negative: -1"},
        {"convo_floating_head", -1, "{}", "[Conversation Floating Head 1 1.13.0 default] Step already exists: 1"},
        {"convo_in_person", -1, "{}", "[Conversation In Person 1 1.13.0 default] Step already exists: 1"},
        {"convo_in_person", 0, R"({"left_pose_id": -1})",
         "[Conversation In Person 0 1.13.0 default] Expected Pose for left character, pose is negative: pose -1 for "
         "character 1"},
        {"convo_in_person", 0, R"({"left_character_id": 0, "right_character_id": 1, "right_pose_id": -1})",
         "[Conversation In Person 0 1.13.0 default] Expected Pose for right character, pose is negative: pose -1 for "
         "character 1"},
        {"convo_in_person", 0, R"({"left_character_id": 98, "right_character_id": 99})",
         "[Conversation In Person 0 1.13.0 default] Neither character found: 98 and 99"},
        {"saga_map_node", 0, R"({"node_type": 0})",
         "[SagaMapNode sleepover_1 1.13.0 default] Unrecognised node_type(0)"},
        {"saga_map_node", -1, "{}",
         "[SagaMapNode sleepover_1 1.13.0 default] A SagaMapNode with this id already exists"},
        {"saga_map_node", -1, R"({"id": "1_1b", "order_id": 0})",
         "[SagaMapNode 1_1b 1.13.0 default] A SagaMapNode with the order_id(0) already exists"},
        {"saga_map_node", -1, R"({"id": "1_1b"})",
         "[SagaMapNode 1_1b 1.13.0 default] Couldn't find matching PhotoNode"},
        {"saga_map_node", 0, R"({"after_flow_conversation_id": "x"})",
         "[SagaMapNode sleepover_1 1.13.0 default] Couldn't find matching ConvoInPerson(x)"},
        {"saga_map_node", 0, R"({"photospot_id": "Nowhere"})",
         "[SagaMapNode sleepover_1 1.13.0 default] Couldn't find matching Photo spot ID: (Nowhere)"},
        {"chapter", 2, R"({"saga_arc_id": 9})", "[Chapter 3 1.13.0 default] Saga arc ID not found: 9"},
        {"chapter", 0, R"({"highlight_prop_id": 3})", "[Chapter 0 1.13.0 default] Highlight prop ID not found: 3"},
        {"chapter", 0, R"({"platinum_reward_id": "x"})", "[Chapter 0 1.13.0 default] Platinum Reward not found, ID: x"},
        {"user_xp_required", 1, R"({"xp_required": 0})",
         "[UserXPRequired 1 1.13.0 default] Every level above 1 must have a positive amount of XP required"},
        {"user_xp_required", 1, R"({"user_level": 3})",
         "[UserXPRequired 1 1.13.0 default] Levels don't start at 1 and include every level"},
        {"user_xp_required", 0, R"({"reward_id": "x"})", "[UserXPRequired 0 1.13.0 default] Reward not found: x"},
        {"user_xp_required", 0, R"({"max_cat_level": 21})",
         "[UserXPRequired 0 1.13.0 default] Max Cat Level higher than number of cat levels that exist: 21"},
        {"photo_node", -1, "{}", "[PhotoNode 1_1 1.13.0 default] A PhotoNode with this id already exists"},
        {"photo_node", -1, R"({"id": "x"})", "[PhotoNode x 1.13.0 default] Couldn't find matching SagaMapNode"},
        {"photo_node", 0, R"({"min_score": 200})",
         "[PhotoNode 1_1 1.13.0 default] 'min_score'(200) is larger than 'max_score'(190)"},
        {"photo_node", 0, R"({"min_score": -1})", "[PhotoNode 1_1 1.13.0 default] 'min_score'(-1) cannot be negative"},
        {"photo_node", 0, R"({"sc_min": 70})",
         "[PhotoNode 1_1 1.13.0 default] 'sc_min'(70) is larger than 'sc_max'(60)"},
        {"photo_node", 0, R"({"sc_max": -2, "sc_min": -3})",
         "[PhotoNode 1_1 1.13.0 default] 'sc_max'(-2) cannot be negative"},
        {"photo_node", 0, R"({"max_score": -5, "min_score": -6})",
         "[PhotoNode 1_1 1.13.0 default] 'max_score'(-5) cannot be negative"},
        {"photo_node", 0, R"({"sc_min": -1})", "[PhotoNode 1_1 1.13.0 default] 'sc_min'(-1) cannot be negative"},
        {"photo_node", 0, R"({"score_grading_id": "x"})",
         "[PhotoNode 1_1 1.13.0 default] Couldn't find PhotoGrading(x) for 'score_grading_id'"},
        {"photo_node", 0, R"({"sc_grading_id": ""})",
         "[PhotoNode 1_1 1.13.0 default] Couldn't find PhotoGrading() for 'sc_grading_id'"},
        {"photo_node", 0, R"({"oneoff_reward": "x"})", "[PhotoNode 1_1 1.13.0 default] Couldn't find Reward(x)"},
        {"photo_node", 0, R"({"gacha_id": "x"})", "[PhotoNode 1_1 1.13.0 default] Couldn't find GachaDef(x)"},
        {"photo_grading", -1, "{}", "[PhotoGrading score 1.13.0 default] A PhotoGrading with this id already exists"},
        {"photo_grading", 0, R"({"min_percentages": [0.9, -0.5]})",
         "[PhotoGrading score 1.13.0 default] The smallest percentage can't be less than 0, but was -0.5"},
        {"photo_grading", 0, R"({"min_percentages": [1.5, 0]})",
         "[PhotoGrading score 1.13.0 default] The largest percentage can't be more than 1, but was 1.5"},
        {"events_data", 0, R"({"minimum_reward": ""})",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default MinimumReward: Reward not found: "},
        {"events_data", 0, R"({"maximum_reward": "x"})",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default MaximumReward: Reward not found: x"},
        {"events_data", 0, R"({"middle_reward": "x"})",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default MiddleReward: Reward not found: x"},
        {"events_data", 0, R"({"submission_reward": "x"})",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default SubmissionReward: Reward not found: x"},
        {"events_data", -1, "{}",
         "[EventBalancingData lazy_sunday prompt.sofa_squad] 1.13.0:default PromptID: PromptID already in use: "
         "prompt.sofa_squad"},
        {"npc_event_photo", 0, R"({"photo_data": "[1]"})", "[1.13.0default6] Cannot unpack PhotoData as json"},
        {"npc_event_photo", 0, R"({"character_id": 99})", "[1.13.0default6] Cannot find character for ID 99"},
        {"npc_event_photo", -1, R"({"id": 60})", "[1.13.0default60] Duplicate photo found"},
        {"mission", 0, R"({"objective_count": 0})",
         "[MissionData weekly 1.13.0 default] Mission ObjectiveCount must be a positive non-zero integer"},
        {"mission", 0, R"({"reward_id": "5:x-9"})", "[MissionData weekly 1.13.0 default] No Reward[x] could be found"},
        {"mission", -1, "{}", "[MissionData weekly 1.13.0 default] Mission ID [weekly] has already been used"},
        {"objective", -1, "{}", "[ObjectiveData breed_1 1.13.0 default] Objective ID [breed_1] has already been used"},
        {"objective", 0, R"({"reward_id": ""})", "[ObjectiveData breed_1 1.13.0 default] No Reward[] could be found"},
        {"breeding_modifier", 0, R"({"item_id": 99999})", "[BreedingModifier 12 1.13.0 default] Item not found: 99999"},
    };
    for (const Change& breach : breaches) {
        EXPECT_FALSE(ValidateChanged(breach)) << breach.table << " " << breach.columns;
        // One line is enough and more are allowed, since one change can break several rules. The
        // copied saga_map_node that only gets a new ID, for example, still repeats the order_id of
        // the first row.
        EXPECT_GT(Logged(breach.message), 0) << breach.table << " " << breach.columns;
        // The other lines of this breach are claimed before the next one, since the fixture fails
        // the test on lines that nothing has named.
        Logged("");
    }
}

TEST_F(ContentRules, SomeOddRowsPassAndSomeAreOnlyReported) {
    // The first two changes log a line and still pass. The other two pass in silence: a left
    // character of 0 stands for nobody, so its pose of -1 is not refused as it is for character 1,
    // and skill behaviour 1002 makes no demand on data_01, which the first baked skill must fill
    // with a tag number.
    const Change reported[] = {
        {"convo_in_person", 0, R"({"reward_id": "x"})",
         "[Conversation In Person 0 1.13.0 default] Could not find Reward with 'reward_id'[x]"},
        {"skill", 0, R"({"skill_behaviour": 0})", "Skill behaviour: INVALID not being validated"},
        {"convo_in_person", 0, R"({"left_character_id": 0, "left_pose_id": -1})", nullptr},
        {"skill", 0, R"({"skill_behaviour": 1002, "data_01": ""})", nullptr},
    };
    for (const Change& change : reported) {
        EXPECT_TRUE(ValidateChanged(change)) << change.table << " " << change.columns;
        // A change without a message has nothing to match here, but a line that it logged would
        // still fail the test through the fixture.
        if (change.message) EXPECT_EQ(Logged(change.message), 1) << change.table << " " << change.columns;
    }
}

/// Before hidden genes, a cat's genes were a pattern, eyes and a body, and then its colours, the first of them primary.
TEST_F(ContentRules, AnOldGenesTextNamesThreeGenesAndThenItsColoursInOrder) {
    // Starts from the baked data, because the load below replaces just the three named tables and
    // the rest must hold known rows.
    BakedBalancing::Load();
    BalancingData& tables = BalancingData::InUse();
    // These rows decide which IDs exist: 1 is a pattern, 101 eyes and 201 a body, while 900 has a
    // type 9 that the lookup does not know. Of the colours, 3 is primary and 106 is not. Cat a
    // uses them in the right order, cat b goes wrong in every place, and cat c has an unknown
    // pattern and a wrong first colour.
    tables.Load(Json::Object{
        {"gene", Json::Parse(R"([{"id": 1, "type": 1}, {"id": 101, "type": 2}, {"id": 201, "type": 3},
                                 {"id": 900, "type": 9}])")},
        {"colours", Json::Parse(R"([{"id": 3, "primary": true}, {"id": 106, "primary": false}])")},
        {"cat_custom", Json::Parse(R"([{"id": "a", "genes": "{pattern:1-eyes:101-body:201-fur:3-marks:106}"},
            {"id": "b", "genes": "{pattern:x-body:201-eyes:101-fur:7-marks:3}"},
            {"id": "c", "genes": "{pattern:2-eyes:101-body:201-fur:106}"}])")},
    });
    const auto& cats = tables.Get<CatCustomBalancingData>();
    // The rows give no min_client_version and count as 1.0.0, as the messages show, so they apply
    // to a 1.10.0 client, for which the old form of the text is checked.
    EXPECT_FALSE(cats.ValidateData(tables, {1, 10, 0}, "default"));
    // Cat b, place by place: x is no number and is reported as 0, which is no gene either; 201 is
    // a body where eyes belong, and 101 is eyes where the body belongs; 7 is no colour; 3 is
    // primary but stands second. Cat c fails on pattern 2, which is not in the table, and on 106,
    // which stands first without being primary.
    for (const char* message :
         {"cannot add gene 900-9 to look up dict, unknown type", "[CatCustom 1 1.0.0 default][b] Gene ID not int: 0",
          "[CatCustom 1 1.0.0 default][b] Gene ID not found: pattern",
          "[CatCustom 1 1.0.0 default][b] Gene Type not in order: body",
          "[CatCustom 1 1.0.0 default][b] Gene Type not in order: eyes",
          "[CatCustom 1 1.0.0 default][b] Colour ID not found: fur=7",
          "[CatCustom 1 1.0.0 default][b] Colour Type not in order: marks=3",
          "[CatCustom 2 1.0.0 default][c] Gene ID not found: pattern",
          "[CatCustom 2 1.0.0 default][c] Colour Type not in order: fur=106"}) {
        EXPECT_EQ(Logged(message), 1) << message;
    }
    // Row 0 is cat a. Its silence also shows that colours may have names such as fur and marks,
    // since their place decides their role.
    EXPECT_EQ(Logged("[CatCustom 0"), 0);
}

TEST_F(ContentRules, AnEventNeedsTenNonPlayerPhotos) {
    Json tables = BakedBalancing::Messages()["balancing_data"];
    auto& photos = tables["npc_event_photo"].AsArray();
    // Ten is the exact minimum, so taking one more row away below gives the first count that
    // fails.
    photos.resize(10);
    BalancingData data;
    data.Load(tables);
    // The reference is taken once and used again after the second load, which refills the same
    // table.
    const auto& table = data.Get<NPCEventPhotoBalancingData>();
    EXPECT_TRUE(table.ValidateData(data, {1, 13, 0}, "default"));
    photos.pop_back();
    // The photos belong to the JSON and not to the loaded table, so removing one takes effect only
    // once the data is loaded again.
    data.Load(tables);
    EXPECT_FALSE(table.ValidateData(data, {1, 13, 0}, "default"));
    EXPECT_EQ(Logged("[1.13.0default] Not enough photos found, need 10, has 9"), 1);
}

}  // namespace
