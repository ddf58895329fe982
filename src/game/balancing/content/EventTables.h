#pragma once

#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// One prompt of a photo event.
struct EventData : BalancingDataBaseData {
    std::string EventID;
    std::string PromptID;
    std::string PhotoSpotID;
    std::string SubmissionReward;
    std::string MinimumReward;
    std::string MiddleReward;
    std::string MaximumReward;
    /// In seconds.
    int SubmissionDuration = 86400;

private:
    void Describe(Columns& columns) override;
};

/// A ready-made photo by one of the game's characters, for players to vote on. The voting queue carries these too.
struct NPCEventPhotoData : BalancingDataBaseData {
    int ID = -1;
    /// The photo record as JSON. Its cell has a tilde for every comma and a backquote for every double quote.
    std::string PhotoData;
    int CharacterID = -1;
    int DataVersion = -1;
    bool Compressed = false;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

}  // namespace Balancing

/// The prompts keep the order in which they arrive.
class EventBalancingData : public BalancingTable<Balancing::EventData> {
public:
    using EventData = Balancing::EventData;

    EventBalancingData();

    /// The prompts of an event. Logs when there are none.
    Rows GetEventData(std::string_view eventID) const;

private:
    void Validate(Validation& check) const override;
};

class NPCEventPhotoBalancingData : public BalancingTable<Balancing::NPCEventPhotoData> {
public:
    using NPCEventPhotoData = Balancing::NPCEventPhotoData;

    NPCEventPhotoBalancingData();

private:
    void Validate(Validation& check) const override;
};
