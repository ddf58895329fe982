#pragma once

#include "engine/base/Json.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Server {

/// Another of the maker's games, as a page that invites the player to it.
struct CrossPromotion {
    int id = 0;
    std::string url;
};

/// What whoever runs the back end may decide, read at start from an optional backend.json in the data folder.
struct BackEndSettings {
    /// The defaults when there is no such file, with these achievements unless the file lists its own. Throws when it
    /// is malformed.
    static BackEndSettings Load(const std::filesystem::path& file, std::vector<std::string> defaultAchievements = {});

    /// "minimum_version": older apps are told to upgrade.
    std::string minimumVersion = "0";
    /// "maintenance"
    bool maintenance = false;
    /// "consent_user_action_type": "opt_in" when players must agree before their data is used for ads, "opt_out" when
    /// they may refuse later.
    std::string consentUserActionType = "opt_in";
    /// "ab_tests": each test's name with the versions among which players are shared out.
    std::vector<std::pair<std::string, std::vector<std::string>>> abTests;
    /// "resources": remote configuration records, served as they stand.
    Json::Array resources;
    /// "achievements": their names. An achievement's id is its place in the list, from 1. The game awards
    /// "SagaMapNode-<node id>" when a node is first passed, if the list has it.
    std::vector<std::string> achievements;
    /// "cross_promotions": [{"id", "url"}], shown in turn, one a start of the game; none by default.
    std::vector<CrossPromotion> crossPromotions;

    struct Question {
        std::string language;
        /// Unique within its poll.
        std::string name;
        std::vector<std::string> responses;
    };
    /// A poll and the event that runs it, from seconds since 1970 `start` to `end`.
    struct Poll {
        int id = 0;
        std::string name;
        int eventId = 0;
        std::string eventName;
        std::int64_t start = 0;
        std::int64_t end = 0;
        std::string data;
        std::string meta;
        std::vector<Question> questions;
    };
    /// "polls": [{"id", "name", "event": {"id", "name", "start", "end", "data", "meta"}, "questions": [{"language",
    /// "name", "responses": [texts]}]}], "data" and "meta" optional texts; none by default.
    std::vector<Poll> polls;
};

}  // namespace Server
