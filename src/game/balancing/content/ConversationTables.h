#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// One step of a conversation between two characters who face each other.
struct ConvoInPersonData : BalancingDataBaseData {
    std::string ConversationID;
    int StepID = -1;
    std::string RewardID;
    std::string Background;
    std::string SoundID;
    int LeftPoseID = -1;
    int LeftCharacterID = -1;
    std::string LeftStringID;
    int RightPoseID = -1;
    int RightCharacterID = -1;
    std::string RightStringID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// One step of a conversation in which a character's head speaks from a locator in the scene.
struct ConvoFloatingHeadData : BalancingDataBaseData {
    std::string ConversationID;
    int CharacterID = -1;
    int StepID = -1;
    std::string StringID;
    int PoseID = -1;
    float PoseBlend = -1.0f;
    bool IsLeft = false;
    std::string LocatorID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct CharacterData : BalancingDataBaseData {
    int ID = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class ConvoInPersonBalancingData : public BalancingTable<Balancing::ConvoInPersonData> {
public:
    using ConvoInPersonData = Balancing::ConvoInPersonData;

    ConvoInPersonBalancingData();

    /// The steps, in order.
    Rows GetDataFromConversationID(std::string_view conversationID) const;

private:
    void Validate(Validation& check) const override;
};

class ConvoFloatingHeadBalancingData : public BalancingTable<Balancing::ConvoFloatingHeadData> {
public:
    using ConvoFloatingHeadData = Balancing::ConvoFloatingHeadData;

    ConvoFloatingHeadBalancingData();

    /// The steps, in order.
    Rows GetDataFromConversationID(std::string_view conversationID) const;

private:
    void Validate(Validation& check) const override;
};

class CharacterBalancingData : public BalancingTable<Balancing::CharacterData> {
public:
    using CharacterData = Balancing::CharacterData;

    CharacterBalancingData();
};
