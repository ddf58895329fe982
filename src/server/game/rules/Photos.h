#pragma once

#include "server/game/Call.h"
#include "server/shared/PhotoScoring.h"

/// The player's photos, and how a photo taken for a saga node is scored, graded and paid.
namespace Server::Photos {

struct Photo {
    int id = 0;
    int dataVersion = 0;
    bool compressed = false;
    /// The packed photo, kept as the client sent it.
    std::string photoData;
    std::string referenceId;
    int score = 0;
    int grade = -1;
    bool archived = false;
    /// A node photo's score in pieces, with what it was taken of; null for any other photo.
    Json scoring;
    /// False while a node photo waits for the skills that were used on it.
    bool settled = true;
};

/// What the player pressed while the score played.
struct SkillUse {
    int catId = 0;
    std::string skillId;
    int scoringTagIndex = 0;
};

/// The most cats and stickers that the studio and the edit screen put in one photo.
inline constexpr int MostCats = 3, MostStickers = 10;

/// Refuses a packed record that shows what the player may not place: a cat that is not the player's own (another's,
/// a visitor, one rehomed), is shown twice or with genes other than its own, more than three cats, a prop the player
/// lacks or one in a furniture spot that does not take it or that holds another, or a sticker the player has not got,
/// or more than ten. Cats with `InvalidCatsInPhoto`, the rest with `InvalidItemsInPhoto`. A record that is not a JSON
/// object shows nothing. A `compressed` record, which others' games unpack to show it, is checked as it unpacks: one
/// that does not unpack, or unpacks to more than `MaxRecordBytes`, is refused. Returns the record as read.
Json CheckRecord(Call& call, std::string_view photoData, bool compressed);

/// Refuses a node's photo whose scored cats and props are not those its record shows: `catIds` must be the cats of the
/// record, each once, with `InvalidCatsInPhoto`, and `itemIds` props that the record stands in the furniture spots of
/// the node's photo spot `spotId` (of any one photo spot where the server takes the debug tools' requests), with
/// `InvalidItemsInPhoto`. The record is one that `CheckRecord` has passed.
void CheckSubjectsShown(Call& call, const Json& record, const std::vector<int>& catIds, const std::vector<int>& itemIds,
                        std::string_view spotId);

/// The longest packed photo that is kept, in bytes: several times what the studio makes of a room full of props, three
/// cats and ten stickers. A real one is some 2 KB.
constexpr std::size_t MaxRecordBytes = 16 * 1024;
/// Photos without a task that a player keeps; another is refused. They cost nothing, unlike a node's photo or an
/// event's entry, which take energy or tickets.
constexpr int MostPhotosWithoutTask = 200;
/// What one reply of the feed carries: the newest photos whose records add up to no more.
constexpr std::size_t MaxFeedBytes = 1024 * 1024;

/// The form of record that every game of this version writes. An older one is shown cut by an older rule and is left
/// out of the feed, so a new photo is taken only in this form.
constexpr int DataVersion = 5;
/// The request's "data_version", which must be `DataVersion`.
int CheckedDataVersion(const Arguments& arguments);

/// Stores a new photo from a request's "photo_data", "compressed" and "data_version". Refuses a record over
/// `MaxRecordBytes`, or of another data version than `DataVersion`.
Photo Add(Call& call, const std::string& referenceId, int score, int grade, Json scoring, bool settled);
/// One of this player's photos. Refuses any other id.
Photo Get(Call& call, int photoId);
void Save(Call& call, const Photo& photo);
/// Removes one of this player's photos; another's id changes nothing.
void Remove(Call& call, int photoId);
/// The record as the client reads it.
Json Describe(Call& call, const Photo& photo);
/// Sends the player's photos as "photo_list_received", oldest first: every one, unless their records add up to more
/// than `MaxFeedBytes`, and then the newest that fit.
void SendAll(Call& call);
/// Refuses a photo without a task once the player has `MostPhotosWithoutTask`.
void CheckRoomForAnother(Call& call);

/// The pieces of a photo's score at a node, before any skill: each scoring tag's likes, from the tag qualities of the
/// cats and props, and the multipliers of the theme tags it shows, of a kitten and of a rewarded video.
PhotoScoring::Tally ScoreAtNode(Call& call, const Json& node, const std::vector<int>& catIds,
                                const std::vector<int>& itemIds, bool videoBoost);
/// The likes of a photo taken for no task: each tag that its cats show counts once, as a node would count it at weight
/// 1, and nothing grades it. The cats are those of the packed record's "c" list that the player owns, each once and at
/// most three; a record without any scores 0.
int ScoreWithoutTask(Call& call, const Json& record);
/// Adds the skills used, in the order of their tags, and the cats' passives. Skills that the cats lack, or that
/// cannot apply where they were used, add nothing. The cats must be the player's, not still there: a photo that
/// waits for its end is settled with a cat that has left since.
void ApplySkills(Call& call, PhotoScoring::Tally& tally, const std::vector<int>& catIds,
                 const std::vector<SkillUse>& used);
/// The grade of the likes at a node: 0 the best, -1 failed.
int Grade(Call& call, const Json& node, int likes);

Json DescribeTally(const PhotoScoring::Tally& tally);
PhotoScoring::Tally ReadTally(const Json& scoring);

}  // namespace Server::Photos
