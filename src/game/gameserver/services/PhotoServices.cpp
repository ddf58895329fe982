/*
 * Submits photos for map nodes, outside them and for the feed, and turns a score reply into typed
 * data. Node requests pass through one function that adds the cats, props, node and photo record,
 * and their replies through one reader, so that start, end and quick score give the same
 * structure. Small readers turn the JSON maps and lists into typed values and pass over what they
 * cannot parse. The photo record is added by a function that event photos use too.
 */
#include "game/gameserver/services/PhotoServices.h"

#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "game/app/LogID.h"
#include "game/gameserver/services/PhotoDataVersion.h"
#include "lib/backend/core/DataTree.h"

namespace VOSK::Online {

using Ombrel::Solvane::ReadEach;
using namespace Ombrel::Solvane::Helpers;
using SubmitPhotoData = AVOSKPhotoNodeService::SubmitPhotoData;

namespace {

constexpr std::size_t PhotoColumnLength = 6000;

template <class T>
std::map<int, T> ReadByTag(const Json& values) {
    // Entries whose key is not an integer or whose value is not a number are skipped: {"12": 40,
    // "x": 5} gives only 12 with 40. The map sorts by tag, so this suits only values whose order
    // does not matter.
    std::map<int, T> byTag;
    for (const auto& [key, value] : values.Members()) {
        const std::optional<int> tag = Strings::ParseInt(key);
        const std::optional<T> number = ToNumber<T>(value);
        if (tag && number) byTag[*tag] = *number;
    }
    return byTag;
}

/// Keeps the reply's order of keys.
std::vector<std::pair<int, float>> ReadInOrder(const Json& values) {
    // A map would sort the tags and lose the order in which the multipliers compound. {"30": 0.5,
    // "4": 0.2} has to stay 30 first, then 4.
    std::vector<std::pair<int, float>> byTag;
    for (const auto& [key, value] : values.Members()) {
        const std::optional<int> tag = Strings::ParseInt(key);
        const std::optional<float> number = ToNumber<float>(value);
        if (tag && number) byTag.emplace_back(*tag, *number);
    }
    return byTag;
}

std::optional<AVOSKPhotoNodeService::TotalScoreBoost> ReadTotalScoreBoost(const Json& boost) {
    if (!boost.IsObject()) {
        Log::Warning(LogID::DATA, "Cannot parse {0} as score boost dict", boost);
        return std::nullopt;
    }
    // The outer braces make the optional and the inner ones the struct, in the order of its
    // fields. A missing field gets the value that the struct itself starts with.
    return {
        {ValueOr(boost, "skill_id", ""), ValueOr(boost, "score_boost", -1), ValueOr(boost, "score_multiplier", -1.0f)}};
}

std::optional<AVOSKPhotoNodeService::TagScoreBoost> ReadTagScoreBoost(const Json& boost) {
    if (!boost.IsObject()) return std::nullopt;
    return {{ValueOr(boost, "cat_id", -1), ValueOr(boost, "skill_id", ""), ValueOr(boost, "tag_id", -1),
             ValueOr(boost, "score_boost", -1)}};
}

}  // namespace

void AddPhotoData(Json::Object& arguments, const std::string& photoJson) {
    // The length is counted in UTF-16 units, not in the string's bytes: an emoji outside the basic
    // plane counts 2 but takes 4 bytes. The limit itself is already too long, so 5999 passes
    // quietly and 6000 is logged.
    if (const std::size_t length = Utf::Length16(photoJson); length >= PhotoColumnLength) {
        Log::Error(LogID::PHOTO,
                   "JSON Data has length {0}, table column has max lenght of {1}, this will fail to store the data",
                   length, PhotoColumnLength);
    }
    arguments.Set("photo_data", photoJson);
    // Tells the server that the record is plain text as it stands.
    arguments.Set("compressed", false);
    arguments.Set("data_version", PhotoDataVersion);
}

AsyncOperationPtr<SubmitPhotoData> AVOSKPhotoNodeService::SubmitPhotoStart(const Photo& photo) {
    // Start and end go to the same path with the same photo arguments; the "start" flag is what
    // separates them.
    return Record(FillRequestRequirments("submit", {{"start", true}}, photo), ReadSubmission);
}

AsyncOperationPtr<SubmitPhotoData> AVOSKPhotoNodeService::SubmitPhotoEnd(
    const Photo& photo, const std::vector<ActiveSkillUse>& activeSkillsUsed) {
    // Keeps the order in which the uses were given. Without any, an empty list is still sent.
    Json::Array skills;
    for (const ActiveSkillUse& use : activeSkillsUsed) {
        skills.emplace_back(
            Json::Object{{"cat_id", use.catID}, {"skill_id", use.skillID}, {"scoring_tag_index", use.scoringTagIndex}});
    }
    return Record(FillRequestRequirments("submit", {{"start", false}, {"active_skills_used", skills}}, photo),
                  ReadSubmission);
}

AsyncOperationPtr<std::optional<SubmitPhotoData>> AVOSKPhotoNodeService::GetQuickScore(const Photo& photo) {
    return Record(FillRequestRequirments("quick_score", {}, photo), [](const Request& request) {
        // An error reply that has a body still gives a value, with `Successful` false, so callers
        // must check both the optional and the flag.
        return request.ResponseData().IsObject() ? std::optional(ReadSubmission(request)) : std::nullopt;
    });
}

AsyncOperationPtr<AVOSKPhotoNodeService::Reward> AVOSKPhotoNodeService::SimulatePhotoRewards(
    const std::string& nodeID) {
    return Rewarded({POST, "simulate", {{"reference_id", nodeID}}});
}

AsyncOperationPtr<> AVOSKPhotoNodeService::GetPhotoNode(const std::vector<std::string>& nodeIDs) {
    // The ids go as a list under the key that elsewhere holds a single id.
    return Plain({POST, "", {{"reference_id", nodeIDs}}});
}

AsyncOperationPtr<AVOSKPhotoNodeService::Reward> AVOSKPhotoNodeService::ClaimPlatinumReward(
    const std::string& chapterID) {
    return OwnReward({POST, "claim_platinum_reward", {{"chapter_id", chapterID}}});
}

AVOSKPhotoNodeService::Call AVOSKPhotoNodeService::FillRequestRequirments(std::string subPart, Json::Object arguments,
                                                                          const Photo& photo) {
    // Callers pass only what is particular to their step, as these shared arguments are added to
    // their own copy here.
    arguments.Set("photo_cats", photo.cats);
    arguments.Set("photo_items", photo.items);
    arguments.Set("reference_id", photo.nodeID);
    AddPhotoData(arguments, photo.photoJson);
    return {POST, std::move(subPart), std::move(arguments)};
}

SubmitPhotoData AVOSKPhotoNodeService::ReadSubmission(const Request& request) {
    // The success data is read, so a failed request leaves the fields below at their fallbacks.
    const Json& reply = request.SuccessData();
    // The two player levels are not named here and so stay 0 until the caller sets them.
    // Designated initialisers must follow the order of declaration, so reordering the struct means
    // reordering this list.
    return {.Successful = request.IsSuccessful(),
            .Reward = ReadReward(reply),
            .TotalLikes = ValueOr(reply["photo_score"], "likes", 0),
            .TagScores = ReadByTag<int>(reply["tag_scores"]),
            .ThemeTagMultipliers = ReadInOrder(reply["theme_tag_multipliers"]),
            .TotalScoreBoosts = ReadEach(reply["total_score_boosts"], ReadTotalScoreBoost),
            .TagScoreBoosts = ReadEach(reply["tag_score_boosts"], ReadTagScoreBoost),
            .OrderedScoringTags = ReadEach(reply["ordered_scoring_tags"], ToNumber<int>),
            .KittenMultiplier = ValueOr(reply, "kitten_multiplier", 0.0f),
            .IVIMultiplierBoost = ValueOr(reply, "ivi_boost", 0),
            .IVIMultiplier = ValueOr(reply, "ivi_multiplier", 0.0f),
            .Grade = ValueOr(reply["photo_score"], "grade", -1),
            .PhotoID = ValueOr(reply, "photoID", 0)};
}

AsyncOperationPtr<> VOSKPhotoService::ArchivePhoto(int photoID, bool photoArchived) {
    // One call both archives and restores, depending on the flag.
    return Plain({PATCH, "archive", {{"photo_id", photoID}, {"photo_archived", photoArchived}}});
}

AsyncOperationPtr<int> VOSKPhotoService::SubmitPhoto(const std::string& photoJson, const std::string& referenceID) {
    Call call{POST, "submit"};
    AddPhotoData(call.arguments, photoJson);
    call.arguments.Set("reference_id", referenceID);
    // A missing id gives -1 here, but 0 in `ReadSubmission` for the same key, so the two results
    // need different checks.
    return Record(call, [](const Request& request) { return ValueOr(request.SuccessData(), "photoID", -1); });
}

AsyncOperationPtr<bool> VOSKPhotoService::BoostPhoto(const std::string& sagaNodeId) {
    return Flag({POST, "boost", {{"node_id", sagaNodeId}}});
}

AsyncOperationPtr<> VOSKPhotoFeedService::GetPhotoFeed() {
    return Plain({GET, "all"});
}

AsyncOperationPtr<> VOSKPhotoFeedService::GetReferencePhotos(const std::string& refID, int count) {
    return Plain({GET, "reference", {{"ref_id", refID}, {"count", count}}});
}

}  // namespace VOSK::Online
