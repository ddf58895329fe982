/*
 * Stores players' photos and works out what they score. `CheckRecord` holds the client's record
 * against what the player owns, and `CheckSubjectsShown` ties the cats and props named for scoring
 * to that record. Scoring gathers likes by tag into a `Subjects`, which `ScoreAtNode` turns into a
 * tally; `ApplySkills` then adds boosts to that tally, and `Grade` compares a number of likes with
 * the node's thresholds. `DescribeTally` and `ReadTally` carry a tally to JSON and back, so their
 * keys must change together.
 */
#include "server/game/rules/Photos.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/base/Crypto.h"
#include "engine/base/GZip.h"
#include "engine/base/Strings.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Layout.h"

namespace Server::Photos {

using PhotoScoring::Tally;

namespace {

constexpr int StickerType = 30000;

/// From "SELECT * FROM photos".
Photo FromRow(const SqlRow& row) {
    // Empty scoring text becomes a null `Json`, the reverse of what `Add` and `Save` write for a
    // photo without a scoring.
    return {.id = row[0].Int(),
            .dataVersion = row[2].Int(),
            .compressed = row[3].Bool(),
            .photoData = row[4].Text(),
            .referenceId = row[5].Text(),
            .score = row[6].Int(),
            .grade = row[7].Int(),
            .archived = row[8].Bool(),
            .scoring = row[9].Text().empty() ? Json() : Json::Parse(row[9].Text()),
            .settled = row[10].Bool()};
}

/// A node's "2303:1-2304:2": tags in order, each with its weight, which is 1 when left out.
std::vector<std::pair<int, float>> WeightedTags(const Json& text) {
    std::vector<std::pair<int, float>> tags;
    // "2303:1-2304" gives {2303, 1} and {2304, 1}. As the dash separates pieces, a weight cannot
    // be negative.
    for (const std::string_view piece : Strings::Split(text.StringOr(), '-', Strings::EmptyPieces::Skip)) {
        const auto colon = piece.find(':');
        // Without a colon the position is `npos`, and the whole piece is taken as the tag.
        const auto tag = Strings::ParseInt(piece.substr(0, colon));
        const auto weight =
            colon == std::string_view::npos ? std::optional(1.0) : Strings::ParseDouble(piece.substr(colon + 1));
        // One bad piece refuses the whole list, so a mistake in the tables shows up instead of
        // quietly changing scores.
        if (!tag || !weight) throw Refusal(GameError::BalancingDataError, "A node's tags are malformed");
        tags.emplace_back(*tag, static_cast<float>(*weight));
    }
    return tags;
}

float Setting(Call& call, std::string_view key) {
    return call.tables.Setting(key).AsFloat();
}

float RarityMultiplier(Call& call, int rarity) {
    // The clamp keeps the name within the five settings: a rarity of 7 reads
    // "rarity_multiplier_x5".
    return Setting(call, "rarity_multiplier_x" + std::to_string(std::clamp(rarity, 1, 5)));
}

float Grown(float first, float last, int level, int lastLevel) {
    // Level 1 gives `first` and `lastLevel` gives `last`: from 10 to 50, level 3 of 5 is halfway,
    // so 30. A single-level range stays at `first`, which also avoids dividing by zero, and levels
    // beyond the last gain nothing more.
    const float progress = lastLevel > 1 ? static_cast<float>(level - 1) / static_cast<float>(lastLevel - 1) : 0.0f;
    return std::lerp(first, last, std::clamp(progress, 0.0f, 1.0f));
}

/// What the photo's subjects bring: likes before weighting, by tag, and every tag that any of them shows.
struct Subjects {
    std::map<int, float> likes;
    // Can hold tags that `likes` lacks: a prop's theme tags, and prop tags without a score, are
    // shown but bring no likes. Scoring at a node asks this set whether a tag counts at all.
    std::set<int> shown;
    std::set<int> catTags;
    bool hasKitten = false;
};

void AddCat(Call& call, const Cat& cat, Subjects& subjects) {
    // The share of the cat's tag quality that each kind of gene carries, and the setting that weights that kind.
    static constexpr std::pair<std::string_view, std::string_view> Kinds[] = {
        {"pattern", "pattern_multiplier"},
        {"eyes", "eyes_multiplier"},
        {"body", "body_multiplier"},
        {"primary_colour", "primary_colour_multiplier"},
        {"secondary_colour", "secondary_colour_multiplier"},
        {"personality", ""}};
    const Json& rating = call.tables.Get("cat_rating", {{"rating", cat.rating}});
    // The quality depends on the cat's rating and level only; the distribution row then splits it
    // among the kinds of gene.
    const float total = Grown(rating["starting_total_tag_quality"].AsFloat(),
                              rating["final_total_tag_quality"].AsFloat(), cat.level, rating["total_levels"].AsInt());
    const Json* shares = call.tables.Find("cat_tag_quality_distribution", {{"id", cat.distribution}});
    subjects.hasKitten |= cat.isKitten;
    for (const auto& [kind, multiplier] : Kinds) {
        const Json* gene = call.tables.Find("gene", {{"id", cat.genes[kind]}});
        if (!gene) continue;
        // Without a distribution row every share is 0, yet the gene's tags are still recorded as
        // shown below.
        const float share = shares ? (*shares)[kind].FloatOr(0) : 0.0f;
        const float weight = multiplier.empty() ? 1.0f : Setting(call, multiplier);
        const float quality = total * share * weight * RarityMultiplier(call, (*gene)["rarity"].IntOr(1));
        for (const Json& tag : (*gene)["tags"].Elements()) {
            // Each tag of the gene gets the full quality, not a part of it: a total of 100 with a
            // share of 0.3, a weight of 1 and a rarity multiplier of 2 adds 60 to every one of
            // them. Cats and props with the same tag add up.
            subjects.likes[tag.AsInt()] += quality;
            subjects.shown.insert(tag.AsInt());
            subjects.catTags.insert(tag.AsInt());
        }
    }
}

void AddProp(Call& call, int itemId, Subjects& subjects) {
    const Json& item = Inventory::Item(call, itemId);
    const int rarity = item["rarity"].IntOr(1);
    // A level below 1 counts as level 1, the start of the growth range.
    const int level = std::max(1, Inventory::Level(call, itemId));
    const float weight = Setting(call, "furniture_multiplier") * RarityMultiplier(call, rarity);
    const auto& tags = item["tags"].Elements();
    const auto& qualities = item["tag_qualities"].Elements();
    for (size_t i = 0; i < tags.size(); ++i) {
        subjects.shown.insert(tags[i].AsInt());
        // The tag was inserted above first, so a tag without a quality is shown but brings no
        // likes.
        if (i >= qualities.size()) continue;
        const Json* score =
            call.tables.Find("item_tag_score", {{"item_rarity", rarity}, {"tag_quality", qualities[i].AsInt()}});
        if (!score) continue;
        // Rounded down before the weight is applied: from 10 to 15, level 2 of 4 grows to 11.67
        // and counts as 11, so a weight of 1.5 gives 16.5. Rounding afterwards would give other
        // scores.
        const float grown = std::floor(
            Grown((*score)["min"].AsFloat(), (*score)["max"].AsFloat(), level, (*score)["max_level"].AsInt()));
        subjects.likes[tags[i].AsInt()] += grown * weight;
    }
    // Theme tags bring no likes of their own; `ScoreAtNode` turns those that are shown into
    // multipliers.
    for (const Json& tag : item["theme_tags"].Elements()) subjects.shown.insert(tag.AsInt());
}

/// Others' games draw a photo's cats from the genes that its record gives each of them, so those must be the cat's
/// own: a record that dressed one of the player's cats in genes it lacks would show a cat the player does not own.
void CheckGenesShown(const Json& shown, const Cat& cat) {
    // The record's key for each of `Cats::GeneKeys`, in order.
    static constexpr std::string_view ShownKeys[] = {"p", "e", "b", "pc", "sc", "per"};
    // The two lists are paired by index. This catches a gene key added to one of them alone, but
    // not a change of order, which would compare the wrong genes.
    static_assert(std::size(ShownKeys) == std::size(Cats::GeneKeys));
    const Json& genes = shown["g"];
    // A cat without genes is one that others' games cannot draw, and leave out.
    if (!genes.IsObject()) return;
    for (std::size_t i = 0; i < std::size(ShownKeys); ++i) {
        const Json& own = cat.genes[Cats::GeneKeys[i]];
        const Json& drawn = genes[ShownKeys[i]];
        // A gene that is missing on either side is refused as well. Comparing as doubles keeps a
        // drawn 5.5 from passing for gene 5.
        if (!drawn.IsNumber() || !own.IsNumber() || drawn.AsDouble() != own.AsDouble()) {
            throw Refusal(GameError::InvalidCatsInPhoto, "A cat shown with genes that it does not have");
        }
    }
}

Subjects Gather(Call& call, const std::vector<int>& catIds, const std::vector<int>& itemIds) {
    // The set drops repeats, so {4, 4} has two ids but a set of one and is refused.
    if (catIds.empty() || catIds.size() > 3 || std::set(catIds.begin(), catIds.end()).size() != catIds.size()) {
        throw Refusal(GameError::InvalidCatsInPhoto, "A photo shows one to three cats");
    }
    Subjects subjects;
    for (const int id : catIds) {
        // Called on the spot, so that the cat can stay const while a failed lookup is refused with
        // the photo's own error instead of the one from `GetOwned`.
        const Cat cat = [&] {
            try {
                return Cats::GetOwned(call, id);
            } catch (const Refusal&) {
                throw Refusal(GameError::InvalidCatsInPhoto, "Not one of your cats");
            }
        }();
        AddCat(call, cat, subjects);
    }
    // A prop named twice counts once, whereas a repeated cat is refused above.
    for (const int id : std::set(itemIds.begin(), itemIds.end())) {
        if (Inventory::Quantity(call, id) < 1 || !call.tables.Find("item", {{"id", id}})) {
            throw Refusal(GameError::InvalidItemsInPhoto, "Not one of your props");
        }
        AddProp(call, id, subjects);
    }
    return subjects;
}

int Likes(Call& call, float raw, float weight) {
    // Each call rolls its own bonus, so every tag scored varies separately. A setting of 10 draws
    // a whole number from 0 to 10, a factor of 1.00 to 1.10; a negative setting counts as 0 and
    // gives no bonus.
    const float spread = 1.0f + static_cast<float>(call.random.Range(
                                    0, std::max(0, call.tables.Setting("max_rand_percentage_likes").AsInt()) + 1)) /
                                    100.0f;
    // With both multipliers at 1, 50 raw likes at weight 2 and a factor of 1.05 give 105. The
    // fraction is dropped once, at the end.
    return static_cast<int>(std::floor(raw * weight * Setting(call, "photo_score_base_multiplier") *
                                       Setting(call, "likes_multiplier") * spread));
}

}  // namespace

Json CheckRecord(Call& call, std::string_view photoData, bool compressed) {
    std::optional<std::string> unpacked;
    if (compressed) {
        const auto bytes = Crypto::FromBase64(photoData);
        // The limit applies to the unpacked size, since a small packed text can unfold into a very
        // large one. Text that is not Base64 leaves `unpacked` empty and meets the same refusal.
        if (bytes) unpacked = GZip::Decompress(*bytes, MaxRecordBytes);
        if (!unpacked) throw BadArgument("A compressed photo that does not unpack to a record of its size");
    }
    Json record = Json::Parse(unpacked ? *unpacked : photoData);
    if (!record.IsObject()) return record;
    // Read only: a missing key read through the record itself would be added, moving the members read before it.
    const Json& shown = record;
    std::set<int> cats;
    for (const Json& cat : shown["c"].Elements()) {
        const int id = cat["c"].IntOr(-1);
        // Tested before ownership, so a repeat costs no second lookup.
        if (!cats.insert(id).second) throw Refusal(GameError::InvalidCatsInPhoto, "A cat shown twice");
        const Cat owned = [&] {
            try {
                return Cats::GetOwned(call, id);
            } catch (const Refusal&) {
                throw Refusal(GameError::InvalidCatsInPhoto, "Not one of your cats");
            }
        }();
        CheckGenesShown(cat, owned);
    }
    // Only the upper limit is held here: a record without cats passes, and it is
    // `CheckSubjectsShown` that compares the cats with those named for scoring.
    if (cats.size() > MostCats) throw Refusal(GameError::InvalidCatsInPhoto, "A photo shows one to three cats");

    // What the player holds is looked up once for all the props and stickers together.
    const auto& shownProps = shown["f"].Elements();
    const auto& stickers = shown["stickers"].Elements();
    // Refused before the ids are gathered, so an overlong list never reaches the inventory lookup.
    if (stickers.size() > MostStickers) throw Refusal(GameError::InvalidItemsInPhoto, "Too many stickers");
    std::set<int> shownItems;
    for (const Json& prop : shownProps) shownItems.insert(prop["p"].IntOr(-1));
    for (const Json& sticker : stickers) shownItems.insert(sticker["i"].IntOr(-1));
    const std::set<int> held = Inventory::Held(call, shownItems);

    std::set<int> spaces, props;
    for (const Json& prop : shownProps) {
        const int space = prop["s"].IntOr(-1), id = prop["p"].IntOr(-1);
        // A spot takes one prop and a prop stands in one spot, so a repeat of either is refused.
        if (!spaces.insert(space).second || !props.insert(id).second) {
            throw Refusal(GameError::InvalidItemsInPhoto, "A spot or a prop shown twice");
        }
        // The item and the spot are known to exist before `Layout::Fits` is asked about them; keep
        // the tests in this order.
        if (!call.tables.Find("item", {{"id", id}}) || !held.contains(id) ||
            !call.tables.Find("furniture_spot", {{"customization_slot_id", space}}) || !Layout::Fits(call, space, id)) {
            throw Refusal(GameError::InvalidItemsInPhoto, "Not one of your props, or not in a spot that takes it");
        }
    }
    // Unlike props, the same sticker may appear many times: holding it is enough, and no quantity
    // is compared.
    for (const Json& sticker : stickers) {
        const int id = sticker["i"].IntOr(-1);
        const Json* item = call.tables.Find("item", {{"id", id}});
        if (!item || !call.tables.IsItemOfType(*item, StickerType) || !held.contains(id)) {
            throw Refusal(GameError::InvalidItemsInPhoto, "Not one of your stickers");
        }
    }
    return record;
}

void CheckSubjectsShown(Call& call, const Json& record, const std::vector<int>& catIds, const std::vector<int>& itemIds,
                        std::string_view spotId) {
    std::set<int> shownCats;
    for (const Json& cat : record["c"].Elements()) shownCats.insert(cat["c"].IntOr(-1));
    // Both tests are needed. Against the shown cats {3, 5}, the ids {3, 3, 5} make an equal set
    // but differ in count, while {3, 3} agree in count but not as a set.
    if (catIds.size() != shownCats.size() || std::set(catIds.begin(), catIds.end()) != shownCats) {
        throw Refusal(GameError::InvalidCatsInPhoto, "The photo does not show these cats");
    }
    std::map<int, int> spaceOfProp;
    for (const Json& prop : record["f"].Elements()) spaceOfProp.emplace(prop["p"].IntOr(-1), prop["s"].IntOr(-1));
    std::set<int> spaces;
    // The named props may be fewer than those shown, since a room can hold props that are not
    // scored, but each named one must be in the record. Its space is kept for the test of the
    // spot.
    for (const int id : itemIds) {
        const auto shown = spaceOfProp.find(id);
        if (shown == spaceOfProp.end())
            throw Refusal(GameError::InvalidItemsInPhoto, "The photo does not show this prop");
        spaces.insert(shown->second);
    }
    // Without props there is nothing to place, so the spot is not looked at.
    if (spaces.empty()) return;
    // A node's photo is taken at the node's own spot; a QA run's debug tools may move the studio to another spot of its
    // room, and any one spot will do there. Elsewhere another spot's props would score a task that its own could not.
    const bool oneSpot = std::ranges::any_of(call.tables.Rows("photo_spot"), [&](const Json& spot) {
        // In ordinary play only the row with the id `spotId` can match, so an unknown spot refuses
        // any named prop.
        if (!call.debugTools && spot["id"].StringOr() != spotId) return false;
        const auto& ids = spot["furniture_spot_ids"].Elements();
        // One photo spot has to cover all the spaces: if one spot holds space 1 and another space
        // 2, props in both are refused, even with the debug tools.
        return std::ranges::all_of(spaces, [&](int space) {
            return std::ranges::any_of(ids, [&](const Json& id) { return id.IntOr(-1) == space; });
        });
    });
    if (!oneSpot) throw Refusal(GameError::InvalidItemsInPhoto, "These props stand at no one photo spot of the node");
}

int ScoreWithoutTask(Call& call, const Json& record) {
    std::vector<int> cats;
    for (const Json& cat : record["c"].Elements()) {
        const int id = cat["c"].IntOr(-1);
        // Repeats and cats after the third are passed over rather than refused, which leaves
        // `Gather` the distinct ids, at most three, that it demands.
        if (cats.size() == 3 || std::ranges::find(cats, id) != cats.end()) continue;
        try {
            Cats::GetOwned(call, id);
            cats.push_back(id);
        } catch (const Refusal&) {
            // Someone else's cat, or none: it brings nothing.
        }
    }
    // `Gather` refuses an empty list, so a photo without any of the player's cats must leave with
    // 0 here.
    if (cats.empty()) return 0;
    // Props are left out on purpose of the count: only the cats' tags bring likes here, each at
    // weight 1 with its own roll.
    const Subjects subjects = Gather(call, cats, {});
    int likes = 0;
    for (const auto& [tag, raw] : subjects.likes) likes += Likes(call, raw, 1);
    return likes;
}

int CheckedDataVersion(const Arguments& arguments) {
    const int version = arguments.Int("data_version");
    // Only an exact match passes, so earlier and later forms are refused alike.
    if (version != DataVersion) throw BadArgument("Not a form of photo that this server takes");
    return version;
}

// The record and its form come from the request's arguments, while the score, grade and scoring
// are the caller's. A null `scoring` is stored as empty text, which is how `CheckRoomForAnother`
// recognises a photo without a task.
Photo Add(Call& call, const std::string& referenceId, int score, int grade, Json scoring, bool settled) {
    const Arguments& arguments = call.arguments;
    // This measures the text as sent, so a compressed photo is measured packed; its unpacked size
    // is limited in `CheckRecord`.
    if (arguments.Text("photo_data").size() > MaxRecordBytes) throw BadArgument("The photo is too large");
    Photo photo{.dataVersion = CheckedDataVersion(arguments),
                .compressed = arguments.Flag("compressed"),
                .photoData = arguments.Text("photo_data"),
                .referenceId = referenceId,
                .score = score,
                .grade = grade,
                .scoring = std::move(scoring),
                .settled = settled};
    // Written once: the record is most of the row.
    photo.id = static_cast<int>(call.database.Insert(
        "INSERT INTO photos (user_id, data_version, compressed, photo_data, created, reference_id, score, grade, "
        "archived, scoring, settled) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {call.userId, photo.dataVersion, photo.compressed, photo.photoData, call.now, photo.referenceId, photo.score,
         photo.grade, photo.archived, photo.scoring.IsNull() ? std::string() : photo.scoring.Dump(), photo.settled}));
    return photo;
}

Photo Get(Call& call, int photoId) {
    const auto row =
        call.database.QueryOne("SELECT * FROM photos WHERE id = ? AND user_id = ?", {photoId, call.userId});
    // Another player's photo gets the same answer as one that does not exist, so the reply does
    // not tell them apart.
    if (!row) throw Refusal(GameError::BadRequest, "No such photo");
    return FromRow(*row);
}

void Save(Call& call, const Photo& photo) {
    // The record itself, its data version and its compressed flag are not written, so changes to
    // those fields of `photo` are lost.
    call.database.Execute(
        "UPDATE photos SET reference_id = ?, score = ?, grade = ?, archived = ?, scoring = ?, settled = ? "
        "WHERE id = ? AND user_id = ?",
        {photo.referenceId, photo.score, photo.grade, photo.archived,
         photo.scoring.IsNull() ? std::string() : photo.scoring.Dump(), photo.settled, photo.id, call.userId});
}

void Remove(Call& call, int photoId) {
    // The user id keeps a player from removing someone else's photo. An id that matches nothing is
    // no error.
    call.database.Execute("DELETE FROM photos WHERE id = ? AND user_id = ?", {photoId, call.userId});
}

Json Describe(Call& call, const Photo& photo) {
    // `scoring` and `settled` stay on the server and are not part of what the client gets.
    return Json::Object{{"id", photo.id},
                        {"solvane_id", call.userId},
                        {"data_version", photo.dataVersion},
                        {"compressed", photo.compressed},
                        {"photo_data", photo.photoData},
                        {"score", photo.score},
                        {"reference_id", photo.referenceId},
                        {"quality", 0},
                        {"grade", photo.grade},
                        {"archived", photo.archived}};
}

void SendAll(Call& call) {
    // Starts above every real id, so that the second query finds nothing when the player has no
    // photos or the newest alone exceeds the limit.
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    std::size_t bytes = 0;
    for (const auto& row : call.database.Query(
             "SELECT id, length(CAST(photo_data AS BLOB)) FROM photos WHERE user_id = ? ORDER BY id DESC",
             {call.userId})) {
        // The first pass reads only sizes, newest first. The cast to BLOB makes SQLite count
        // bytes, where the length of text would count characters.
        bytes += static_cast<std::size_t>(row[1].Long());
        // Stops at the first photo that does not fit, even if an older one would: with a limit of
        // 100 and sizes 40, 50, 30 and 5, the two newest are sent. The feed is thus an unbroken
        // run of the latest photos, sent oldest first.
        if (bytes > MaxFeedBytes) break;
        oldest = row[0].Long();
    }
    Json::Array photos;
    for (const auto& row :
         call.database.Query("SELECT * FROM photos WHERE user_id = ? AND id >= ? ORDER BY id", {call.userId, oldest})) {
        photos.push_back(Describe(call, FromRow(row)));
    }
    call.reply["photo_list_received"] = std::move(photos);
}

void CheckRoomForAnother(Call& call) {
    // A node's photo keeps its scoring, and an event's is entered, without a scoring of its own: both counts come from
    // an index alone, where looking each photo up among the entries took one search for each.
    const auto row = call.database.QueryOne(
        "SELECT (SELECT COUNT(*) FROM photos WHERE user_id = ? AND scoring = '') - "
        "(SELECT COUNT(*) FROM event_entries WHERE user_id = ?)",
        {call.userId, call.userId});
    // With 12 photos without a scoring, 5 of them entered in events, 7 count. The test is "at
    // least" because the new photo is not stored yet, so call this before `Add`.
    if (row && row->front().Long() >= MostPhotosWithoutTask) {
        throw Refusal(GameError::BadRequest, "There is no room for another photo");
    }
}

Tally ScoreAtNode(Call& call, const Json& node, const std::vector<int>& catIds, const std::vector<int>& itemIds,
                  bool videoBoost) {
    const Subjects subjects = Gather(call, catIds, itemIds);
    // A shown tag may have no likes, so a missing entry reads as 0.
    const auto rawLikes = [&](int tag) {
        const auto found = subjects.likes.find(tag);
        return found == subjects.likes.end() ? 0.0f : found->second;
    };
    // A flat bonus for each scoring tag that is shown. It is added after the weights and the roll,
    // and a negative value counts as 0.
    const int flat = node["tag_score"].IntOr(0);
    const float optional = Setting(call, "optional_multiplier");

    Tally tally;
    for (const auto& [tag, weight] : WeightedTags(node["visible_tags"])) {
        // A visible tag is listed even when the photo lacks it, with a score of 0. If it is shown,
        // 105 likes and a flat 20 give 125.
        tally.orderedScoringTags.push_back(tag);
        tally.tagScores[tag] =
            subjects.shown.contains(tag) ? Likes(call, rawLikes(tag), weight) + std::max(0, flat) : 0;
    }
    // A hidden tag is played only when the photo shows it, so that the player learns of it then.
    for (const auto& [tag, weight] : WeightedTags(node["hidden_tags"])) {
        if (!subjects.shown.contains(tag)) continue;
        tally.orderedScoringTags.push_back(tag);
        // The optional multiplier scales only the likes; the flat bonus is added whole.
        tally.tagScores[tag] = Likes(call, rawLikes(tag), weight * optional) + std::max(0, flat);
    }

    float theme = node["theme_tag_multiplier"].FloatOr(0);
    // A node without a positive multiplier of its own uses the general setting.
    if (theme <= 0) theme = Setting(call, "theme_tag_multiplier");
    for (const auto& [tags, multiplier] :
         {std::pair{"required_theme_tags", theme}, {"optional_theme_tags", theme * optional}}) {
        for (const auto& [tag, weight] : WeightedTags(node[tags])) {
            // Theme tags enter as multipliers and never as scoring tags. With a theme of 0.5, an
            // optional multiplier of 0.5 and a weight of 2, a required tag gives 1.0 and an
            // optional one 0.5.
            if (subjects.shown.contains(tag)) tally.themeTagMultipliers.emplace_back(tag, multiplier * weight);
        }
    }
    if (subjects.hasKitten) tally.kittenMultiplier = Setting(call, "kitten_multiplier");
    if (videoBoost) tally.iviMultiplier = Setting(call, "ivi_multiplier");
    return tally;
}

void ApplySkills(Call& call, Tally& tally, const std::vector<int>& catIds, const std::vector<SkillUse>& used) {
    std::vector<Cat> cats;
    // A start has checked that the cats are the player's; one that has left since counts as it was.
    for (const int id : catIds) cats.push_back(Cats::Get(call, id));
    const auto skillRow = [&](const std::string& skill, int type, int catLevel) -> const Json* {
        // A level below 1 means that the cat has no use of the skill yet, so no row is returned
        // and the callers skip it.
        const int level = Cats::SkillLevel(call, type, catLevel);
        return level < 1 ? nullptr : Cats::SkillAt(call.tables, skill, level);
    };

    // Each cat's skill once, in the order of the tags it was used on.
    std::vector<SkillUse> uses = used;
    // The sort is stable, so uses on the same tag keep the order in which they were given.
    std::ranges::stable_sort(uses, {}, &SkillUse::scoringTagIndex);
    std::set<int> spent;
    for (const SkillUse& use : uses) {
        const auto cat = std::ranges::find(cats, use.catId, &Cat::id);
        // The insert stands last on purpose: a use that names an unknown cat or another skill does
        // not spend the cat's one use. A use that gets past this line does, even if no boost comes
        // of it.
        if (cat == cats.end() || cat->activeSkill != use.skillId || !spent.insert(use.catId).second) continue;
        const Json* row = skillRow(cat->activeSkill, Cats::ActiveSkill, cat->level);
        if (!row) continue;
        const float multiplier = Strings::ParseDouble((*row)["data_02"].StringOr()).value_or(0);
        const auto behaviour = static_cast<PhotoScoring::SkillBehaviour>((*row)["skill_behaviour"].IntOr(0));
        bool applied = false;
        if (behaviour == PhotoScoring::SkillBehaviour::BoostTag) {
            const int tag = Strings::ParseInt((*row)["data_01"].StringOr()).value_or(-1);
            applied = PhotoScoring::BoostTag(tally, use.scoringTagIndex, tag, multiplier, use.skillId);
        } else if (behaviour == PhotoScoring::SkillBehaviour::BoostNextTag) {
            applied = PhotoScoring::BoostNextTag(tally, use.scoringTagIndex, multiplier, use.skillId);
        }
        // The boost functions are not told the cat, so its id is filled in on the boost they have
        // just appended. Without the `applied` test this could mark an earlier boost, or reach
        // into an empty list.
        if (applied) tally.tagScoreBoosts.back().catID = use.catId;
    }

    // The client is sent its cats in the studio's order, and shows and applies their skills in this one.
    PhotoScoring::SortForSkills(cats, [](const Cat& cat) -> std::string_view { return cat.activeSkill; });
    // Gathers the tags of all the cats, because a passive may depend on a tag that another cat
    // brings. The passives are therefore applied only after the loop.
    std::set<int> catTags;
    std::vector<PhotoScoring::Passive> passives;
    for (const Cat& cat : cats) {
        for (const std::string_view kind : Cats::GeneKeys) {
            if (const Json* gene = call.tables.Find("gene", {{"id", cat.genes[kind]}})) {
                for (const Json& tag : (*gene)["tags"].Elements()) catTags.insert(tag.AsInt());
            }
        }
        if (const Json* row = skillRow(cat.passiveSkill, Cats::PassiveSkill, cat.level)) {
            passives.push_back({cat.passiveSkill,
                                static_cast<PhotoScoring::SkillBehaviour>((*row)["skill_behaviour"].IntOr(0)),
                                Strings::ParseInt((*row)["data_01"].StringOr()).value_or(-1),
                                static_cast<float>(Strings::ParseDouble((*row)["data_02"].StringOr()).value_or(0))});
        }
    }
    // The total is taken after the active boosts are in, so passives build on them; this call has
    // to stay last.
    PhotoScoring::AddPassiveBoosts(tally, passives, PhotoScoring::TotalBeforePassives(tally),
                                   [&](int tag) { return catTags.contains(tag); });
}

int Grade(Call& call, const Json& node, int likes) {
    const Json& grading = call.tables.Get("photo_grading", {{"id", node["score_grading_id"]}});
    std::vector<int> thresholds;
    // The thresholds keep the order of the table's percentages, each one worked out from the
    // node's own range of scores.
    for (const Json& percentage : grading["min_percentages"].Elements()) {
        thresholds.push_back(
            PhotoScoring::GradeThreshold(percentage.AsFloat(), node["min_score"].AsInt(), node["max_score"].AsInt()));
    }
    return PhotoScoring::GradeOf(likes, thresholds);
}

Json DescribeTally(const Tally& tally) {
    Json scores = Json::Object(), themes = Json::Object();
    // JSON keys are text, so the tag ids are written as strings, and `ReadTally` parses them back.
    for (const auto& [tag, score] : tally.tagScores) scores[std::to_string(tag)] = score;
    for (const auto& [tag, multiplier] : tally.themeTagMultipliers) themes[std::to_string(tag)] = multiplier;
    Json::Array tagBoosts, totalBoosts;
    for (const auto& boost : tally.tagScoreBoosts) {
        tagBoosts.emplace_back(Json::Object{{"cat_id", boost.catID},
                                            {"skill_id", boost.skillID},
                                            {"tag_id", boost.tagID},
                                            {"score_boost", boost.scoreBoost}});
    }
    for (const auto& boost : tally.totalScoreBoosts) {
        totalBoosts.emplace_back(Json::Object{
            {"skill_id", boost.skillID}, {"score_boost", boost.scoreBoost}, {"score_multiplier", boost.multiplier}});
    }
    // "ivi_boost" is only a flag derived from the multiplier. `ReadTally` ignores it and restores
    // the multiplier itself.
    return Json::Object{
        {"ordered_scoring_tags", tally.orderedScoringTags}, {"tag_scores", std::move(scores)},
        {"theme_tag_multipliers", std::move(themes)},       {"kitten_multiplier", tally.kittenMultiplier},
        {"ivi_boost", tally.iviMultiplier > 0 ? 1 : 0},     {"ivi_multiplier", tally.iviMultiplier},
        {"tag_score_boosts", std::move(tagBoosts)},         {"total_score_boosts", std::move(totalBoosts)}};
}

Tally ReadTally(const Json& scoring) {
    Tally tally;
    for (const Json& tag : scoring["ordered_scoring_tags"].Elements()) tally.orderedScoringTags.push_back(tag.AsInt());
    for (const auto& [tag, score] : scoring["tag_scores"].Members()) {
        // A key that is not a number becomes tag -1 instead of failing the read.
        tally.tagScores[Strings::ParseInt(tag).value_or(-1)] = score.AsInt();
    }
    for (const auto& [tag, multiplier] : scoring["theme_tag_multipliers"].Members()) {
        tally.themeTagMultipliers.emplace_back(Strings::ParseInt(tag).value_or(-1), multiplier.AsFloat());
    }
    // A missing multiplier reads as 0, which for the video multiplier is what `DescribeTally`
    // reports as no boost.
    tally.kittenMultiplier = scoring["kitten_multiplier"].FloatOr(0);
    tally.iviMultiplier = scoring["ivi_multiplier"].FloatOr(0);
    for (const Json& boost : scoring["tag_score_boosts"].Elements()) {
        // The values are matched to the boost's fields by position, so reordering those fields
        // means reordering them here.
        tally.tagScoreBoosts.push_back({boost["cat_id"].IntOr(-1), boost["skill_id"].StringOr(),
                                        boost["tag_id"].IntOr(-1), boost["score_boost"].IntOr(0)});
    }
    for (const Json& boost : scoring["total_score_boosts"].Elements()) {
        tally.totalScoreBoosts.push_back(
            {boost["skill_id"].StringOr(), boost["score_boost"].IntOr(0), boost["score_multiplier"].FloatOr(0)});
    }
    return tally;
}

}  // namespace Server::Photos
