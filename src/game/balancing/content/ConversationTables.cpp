/*
 * Defines the steps of two kinds of conversation, face to face and floating head, and the
 * characters who take part. A conversation is not an object of its own: it is the set of rows that
 * share a conversation id, put in sequence by step id. Lookups gather those rows, and each
 * Validate makes sure that no step occurs twice and that its characters exist. Face-to-face steps
 * have two sides and may leave one unfilled, while a floating head always needs its one character.
 */
#include "game/balancing/content/ConversationTables.h"

#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void ConvoInPersonData::Describe(Columns& columns) {
    columns.Text("conversation_id", ConversationID)
        .Number("step_id", StepID)
        .Text("reward_id", RewardID)
        .Text("background", Background, "-1")
        .Text("sound_id", SoundID)
        .Number("left_pose_id", LeftPoseID)
        .Number("left_character_id", LeftCharacterID)
        .Text("left_string_id", LeftStringID)
        .Number("right_pose_id", RightPoseID)
        .Number("right_character_id", RightCharacterID)
        .Text("right_string_id", RightStringID);
}

// This sort is what puts the steps in sequence, since GetDataFromConversationID filters by id and
// does no sorting of its own.
void ConvoInPersonData::Order(SortKey& key) const {
    key.Versions(*this).Collated(ConversationID).Ascending(StepID);
}

ConvoInPersonBalancingData::ConvoInPersonBalancingData() : BalancingTable({"convo_in_person", "ConvoInPerson"}) {}

ConvoInPersonBalancingData::Rows ConvoInPersonBalancingData::GetDataFromConversationID(
    std::string_view conversationID) const {
    return FindAll(&ConvoInPersonData::ConversationID, conversationID);
}

void ConvoInPersonBalancingData::Validate(Validation& check) const {
    const auto characters = check.Keys<CharacterBalancingData>(&CharacterData::ID);
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    // Holds the pairs met so far. Step 3 may occur in two conversations but only once in each.
    std::set<std::pair<std::string, int>> seen;
    for (int index = 0; const auto& step : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        // The insertion reports false when the pair is already there, so the second of two equal
        // rows is the one that fails. Gaps in the step numbers are not checked.
        row.Require(seen.emplace(step->ConversationID, step->StepID).second,
                    "[Conversation In Person {0} {1} {2}] Step already exists: {3}", step->StepID);
        // One known character is enough, which lets a step show a single speaker. The step fails
        // only when both ids are unknown.
        row.Require(characters.contains(step->LeftCharacterID) || characters.contains(step->RightCharacterID),
                    "[Conversation In Person {0} {1} {2}] Neither character found: {3} and {4}", step->LeftCharacterID,
                    step->RightCharacterID);
        // Asks for a pose only if the character is known and its id is positive. Known character 7
        // with pose -1 fails and with pose 0 passes; an unknown character, or an id of 0 or less,
        // passes with any pose.
        const auto posed = [&](int character, int pose) {
            return !characters.contains(character) || character <= 0 || pose >= 0;
        };
        row.Require(posed(step->LeftCharacterID, step->LeftPoseID),
                    "[Conversation In Person {0} {1} {2}] Expected Pose for left character, pose is negative: pose {3} "
                    "for character {4}",
                    step->LeftPoseID, step->LeftCharacterID);
        row.Require(
            posed(step->RightCharacterID, step->RightPoseID),
            "[Conversation In Person {0} {1} {2}] Expected Pose for right character, pose is negative: pose {3} "
            "for character {4}",
            step->RightPoseID, step->RightCharacterID);
        // A step need not give a reward, so an empty id passes. An unknown one goes through
        // Advise, where the checks above use Require.
        row.Advise(step->RewardID.empty() || rewards.contains(step->RewardID),
                   "[Conversation In Person {0} {1} {2}] Could not find Reward with 'reward_id'[{3}]", step->RewardID);
    }
}

void ConvoFloatingHeadData::Describe(Columns& columns) {
    columns.Text("conversation_id", ConversationID)
        .Number("character_id", CharacterID)
        .Number("step_id", StepID)
        .Text("string_id", StringID)
        .Number("pose_id", PoseID)
        .Number("pose_blend", PoseBlend)
        .Flag("is_left", IsLeft)
        .Text("locator_id", LocatorID);
}

// As with the face-to-face steps, the lookup depends on this order for its sequence.
void ConvoFloatingHeadData::Order(SortKey& key) const {
    key.Versions(*this).Collated(ConversationID).Ascending(StepID);
}

ConvoFloatingHeadBalancingData::ConvoFloatingHeadBalancingData()
    : BalancingTable({"convo_floating_head", "ConvoFloatingHead"}) {}

ConvoFloatingHeadBalancingData::Rows ConvoFloatingHeadBalancingData::GetDataFromConversationID(
    std::string_view conversationID) const {
    return FindAll(&ConvoFloatingHeadData::ConversationID, conversationID);
}

void ConvoFloatingHeadBalancingData::Validate(Validation& check) const {
    const auto characters = check.Keys<CharacterBalancingData>(&CharacterData::ID);
    std::set<std::pair<std::string, int>> seen;
    for (int index = 0; const auto& step : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        row.Require(seen.emplace(step->ConversationID, step->StepID).second,
                    "[Conversation Floating Head {0} {1} {2}] Step already exists: {3}", step->StepID);
        // There is no second side to fall back on, so the character must exist. The pose rule
        // below likewise has no exemption for ids of 0 or less.
        row.Require(characters.contains(step->CharacterID),
                    "[Conversation Floating Head {0} {1} {2}] Character not found: {3}", step->CharacterID);
        row.Require(step->PoseID >= 0, "[Conversation Floating Head {0} {1} {2}] Pose is negative: {3}", step->PoseID);
        // Both ends are allowed. The field's default of -1 fails, so a row that leaves the blend
        // at its default is reported.
        row.Require(step->PoseBlend >= 0 && step->PoseBlend <= 1,
                    "[Conversation Floating Head {0} {1} {2}] PoseBlend not between 0 and 1: {3}", step->PoseBlend);
        row.Require(!step->LocatorID.empty(), "[Conversation Floating Head {0} {1} {2}] Locator ID is empty: '{3}'",
                    step->LocatorID);
    }
}

// A character is no more than an id here; the conversation checks above use these ids to tell
// known characters from unknown ones.
void CharacterData::Describe(Columns& columns) {
    columns.Number("id", ID, 0);
}

void CharacterData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(ID);
}

CharacterBalancingData::CharacterBalancingData() : BalancingTable({"characters", "Characters", ABTesting::No}) {}
