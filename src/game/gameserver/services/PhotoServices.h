#pragma once

#include <map>
#include <optional>

#include "game/gameserver/VOSKOnlineService.h"

// Photos: for the saga map's nodes, without a task, and in the player's feed. A `photoJson` is a photo's packed record
// as text.

namespace VOSK::Online {

/// Adds a photo's record to a request's arguments. One too long for the server to store is logged, and added anyway.
void AddPhotoData(Json::Object& arguments, const std::string& photoJson);

/// A node's photo is submitted twice: the start gives the score's pieces to play back, during which the player may use
/// cat skills, and the end reports those and makes the result final.
class AVOSKPhotoNodeService : public VOSKOnlineService {
public:
    struct Photo {
        std::vector<int> cats;
        /// The props' item ids.
        std::vector<int> items;
        std::string nodeID;
        std::string photoJson;
    };

    struct ActiveSkillUse {
        int catID = 0;
        std::string skillID;
        /// The position in `OrderedScoringTags` at which it was used.
        int scoringTagIndex = 0;
    };

    struct TotalScoreBoost {
        std::string SkillID;
        int ScoreBoost = -1;
        float Multiplier = -1;
    };

    struct TagScoreBoost {
        int CatID = -1;
        std::string SkillID;
        int TagID = -1;
        int ScoreBoost = -1;
    };

    struct SubmitPhotoData {
        /// When false, nothing else is filled in.
        bool Successful = false;
        /// These two are for the caller to set.
        int OldPlayerLevel = 0;
        int NewPlayerLevel = 0;
        VOSKOnlineService::Reward Reward;
        int TotalLikes = 0;
        /// By tag id.
        std::map<int, int> TagScores;
        /// Tag ids with the share of the running total that each adds, in the reply's order, which is the order in
        /// which they compound.
        std::vector<std::pair<int, float>> ThemeTagMultipliers;
        std::vector<TotalScoreBoost> TotalScoreBoosts;
        std::vector<TagScoreBoost> TagScoreBoosts;
        std::vector<int> OrderedScoringTags;
        float KittenMultiplier = 0;
        /// 1 or more when a rewarded video's boost applies.
        int IVIMultiplierBoost = 0;
        /// The boost's share, when the server says.
        float IVIMultiplier = 0;
        /// The grade of "photo_score": 0 the best, -1 failed.
        int Grade = -1;
        int PhotoID = 0;
    };

    virtual AsyncOperationPtr<SubmitPhotoData> SubmitPhotoStart(const Photo& photo);
    /// A lost connection is retried here. A refusal is final: sending the same again will not change the server's mind.
    virtual AsyncOperationPtr<SubmitPhotoData> SubmitPhotoEnd(const Photo& photo,
                                                              const std::vector<ActiveSkillUse>& activeSkillsUsed);
    /// None when the reply had no body.
    AsyncOperationPtr<std::optional<SubmitPhotoData>> GetQuickScore(const Photo& photo);
    /// Grants the node's rewards without a photo.
    AsyncOperationPtr<Reward> SimulatePhotoRewards(const std::string& nodeID);
    AsyncOperationPtr<> GetPhotoNode(const std::vector<std::string>& nodeIDs);
    AsyncOperationPtr<Reward> ClaimPlatinumReward(const std::string& chapterID);

private:
    static Call FillRequestRequirments(std::string subPart, Json::Object arguments, const Photo& photo);
    static SubmitPhotoData ReadSubmission(const Request& request);
};

class VOSKPhotoNodeService : public AVOSKPhotoNodeService {
public:
    std::string_view ServiceURLName() const override { return "photo_node"; }
};

class VOSKPhotoService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "photo"; }

    AsyncOperationPtr<> ArchivePhoto(int photoID, bool photoArchived);
    /// The stored photo's id, or -1.
    AsyncOperationPtr<int> SubmitPhoto(const std::string& photoJson, const std::string& referenceID);
    /// Boosts the next photo at that node, after a rewarded video.
    AsyncOperationPtr<bool> BoostPhoto(const std::string& sagaNodeId);
};

class VOSKPhotoFeedService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "photo_feed"; }

    AsyncOperationPtr<> GetPhotoFeed();
    AsyncOperationPtr<> GetReferencePhotos(const std::string& refID, int count);
};

}  // namespace VOSK::Online
