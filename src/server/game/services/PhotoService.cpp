#include "engine/base/Strings.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/PhotoBoosts.h"
#include "server/game/rules/Photos.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Saga.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// The debug tools can fix the likes of every node photo that follows; a statistic holds the number plus one.
constexpr std::string_view OverwriteLikesStatistic = "debug_overwrite_likes";

int OverwrittenLikes(Call& call, int likes) {
    const int stored = Player::Statistic(call, OverwriteLikesStatistic);
    return stored > 0 ? stored - 1 : likes;
}

/// A number below 0 gives the photos their own likes again.
void DebugOverwriteLikes(Call& call) {
    const int likes = call.arguments.Int("overwrite_likes");
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET value = excluded.value",
                          {call.userId, OverwriteLikesStatistic, likes < 0 ? 0 : likes + 1});
}

using Photos::Photo;

std::vector<int> Ints(const Json& list) {
    std::vector<int> values;
    for (const Json& value : list.Elements()) values.push_back(value.AsInt());
    return values;
}

const Json& NodeRow(Call& call, const std::string& nodeId) {
    const Json* node = call.tables.Find("photo_node", {{"id", nodeId}});
    if (!node || !call.tables.Find("saga_map_node", {{"id", nodeId}})) {
        throw Refusal(GameError::PhotoNodeNotFound, "No such photo node");
    }
    return *node;
}

void CheckPhotoData(Call& call) {
    if (call.arguments.Text("photo_data").size() > Photos::MaxRecordBytes) throw BadArgument("The photo is too large");
    Photos::CheckedDataVersion(call.arguments);
}

/// "0:25-1:20": an amount for each grade.
int ForGrade(std::string_view table, int grade) {
    for (const std::string& piece : Strings::Split(table, '-', Strings::EmptyPieces::Skip)) {
        const auto colon = piece.find(':');
        if (colon == std::string::npos) continue;
        if (Strings::ParseInt(std::string_view(piece).substr(0, colon)) == grade) {
            return Strings::ParseInt(std::string_view(piece).substr(colon + 1)).value_or(0);
        }
    }
    return 0;
}

/// What a graded photo earns: coins by the node's coin grading, up to its most; followers by grade; a draw of its
/// machine. The first pass pays the most coins, whatever the grade, and the node's one-off reward.
Reward Payout(Call& call, const Json& node, int grade, bool firstPass, Reward* videoOffer = nullptr) {
    Reward reward;
    if (grade < 0) return reward;
    const int most = node["sc_max"].AsInt();
    if (firstPass) {
        reward.softCurrency = most;
    } else if (const Json* grading = call.tables.Find("photo_grading", {{"id", node["sc_grading_id"]}})) {
        const auto& percentages = (*grading)["min_percentages"].Elements();
        if (static_cast<size_t>(grade) < percentages.size()) {
            reward.softCurrency = std::min(
                most, PhotoScoring::GradeThreshold(percentages[grade].AsFloat(), node["sc_min"].AsInt(), most));
        }
    }
    const float spread = 1.0f + static_cast<float>(call.random.Range(
                                    0, std::max(0, call.tables.Setting("max_rand_percentage_followers").AsInt()) + 1)) /
                                    100.0f;
    reward.xp = static_cast<int>(std::floor(static_cast<float>(ForGrade(node["grade_xp"].StringOr(), grade)) *
                                            call.tables.Setting("followers_multiplier").AsFloat() * spread));
    if (const std::string& gacha = node["gacha_id"].StringOr(); !gacha.empty()) Rewards::AddDraw(call, gacha, reward);
    // A video may pay the coins and items once more, but never the one-off reward.
    if (videoOffer) {
        videoOffer->softCurrency = reward.softCurrency;
        videoOffer->items = reward.items;
    }
    if (firstPass) {
        if (const std::string& oneOff = node["oneoff_reward"].StringOr(); !oneOff.empty()) {
            const Reward extra = Rewards::FromRow(call, oneOff);
            Rewards::AddGoods(reward, extra);
            if (!extra.customCatId.empty()) reward.customCatId = extra.customCatId;
        }
    }
    return reward;
}

/// Makes a node photo's score final with the skills that were used, pays for it and records it at the node.
void Settle(Call& call, Photo& photo, const std::vector<Photos::SkillUse>& used) {
    PhotoScoring::Tally tally = Photos::ReadTally(photo.scoring);
    const Json* node = call.tables.Find("photo_node", {{"id", photo.referenceId}});
    photo.settled = true;
    if (!node) {
        // The node has left the tables since: the photo keeps the score it was taken with.
        Photos::Save(call, photo);
        return;
    }
    Photos::ApplySkills(call, tally, Ints(photo.scoring["photo_cats"]), used);
    const std::vector<int> totals = PhotoScoring::RunningTotals(tally);
    photo.score = OverwrittenLikes(call, totals.empty() ? 0 : totals.back());
    photo.grade = Photos::Grade(call, *node, photo.score);

    const bool firstPass = Saga::Record(call, photo.referenceId, photo.id, photo.grade);
    Missions::CountNodePhoto(call, photo.grade);
    Reward videoOffer;
    const Json received = Rewards::Grant(call, Payout(call, *node, photo.grade, firstPass, &videoOffer));
    // The nodes of a chapter event offer no video.
    const Json* mapNode = call.tables.Find("saga_map_node", {{"id", photo.referenceId}});
    if (!mapNode || (*mapNode)["arc_id"].AsInt() >= 0) Rewards::OfferIncrease(call, photo.referenceId, videoOffer);

    Json scoring = Photos::DescribeTally(tally);
    scoring["photo_cats"] = photo.scoring["photo_cats"];
    scoring["photo_items"] = photo.scoring["photo_items"];
    scoring["received_reward"] = received;
    photo.scoring = std::move(scoring);
    Photos::Save(call, photo);
}

/// A start whose end never came keeps its photo and its charge, and counts without skills.
void SettleForgotten(Call& call) {
    for (const auto& row :
         call.database.Query("SELECT id FROM photos WHERE user_id = ? AND NOT settled ORDER BY id", {call.userId})) {
        Photo photo = Photos::Get(call, row[0].Int());
        Settle(call, photo, {});
    }
}

void Reply(Call& call, const Photo& photo, const PhotoScoring::Tally& tally, Json received) {
    const Json pieces = Photos::DescribeTally(tally);
    for (const auto& [key, value] : pieces.Members()) call.reply[key] = value;
    call.reply["photoID"] = photo.id;
    call.reply["user_photo"] = Photos::Describe(call, photo);
    call.reply["photo_score"] = Json::Object{{"likes", photo.score}, {"grade", photo.grade}};
    call.reply["received_reward"] = std::move(received);
}

void Start(Call& call, const std::string& nodeId, const Json& node) {
    SettleForgotten(call);
    const std::vector<int> cats = call.arguments.Ints("photo_cats");
    const std::vector<int> items = call.arguments.Ints("photo_items");
    Photos::CheckSubjectsShown(
        call, Photos::CheckRecord(call, call.arguments.Text("photo_data"), call.arguments.Flag("compressed")), cats,
        items, Saga::Row(call, nodeId)["photospot_id"].StringOr());
    Energy::Spend(call, Energy::Photo, call.tables.Setting("photo_submit_energy_cost").AsInt());
    const bool boosted = PhotoBoosts::Take(call, nodeId);
    const PhotoScoring::Tally tally = Photos::ScoreAtNode(call, node, cats, items, boosted);

    // Until its end comes, the photo counts with its passives but no skills.
    PhotoScoring::Tally withPassives = tally;
    Photos::ApplySkills(call, withPassives, cats, {});
    const std::vector<int> totals = PhotoScoring::RunningTotals(withPassives);
    const int likes = OverwrittenLikes(call, totals.empty() ? 0 : totals.back());

    Json scoring = Photos::DescribeTally(tally);
    scoring["photo_cats"] = cats;
    scoring["photo_items"] = items;
    const Photo photo = Photos::Add(call, nodeId, likes, Photos::Grade(call, node, likes), std::move(scoring), false);
    Reply(call, photo, tally, Rewards::Grant(call, {}));
}

/// The end of the node photo that a start took with the same record. A photo without a task may name the node too, but
/// it has no score in pieces, and no end makes it one.
void End(Call& call, const std::string& nodeId) {
    const auto row = call.database.QueryOne(
        "SELECT id FROM photos WHERE user_id = ? AND reference_id = ? AND photo_data = ? AND scoring != '' "
        "ORDER BY id DESC LIMIT 1",
        {call.userId, nodeId, call.arguments.Text("photo_data")});
    if (!row) throw Refusal(GameError::PhotoNodeNotFound, "This photo was never started");
    Photo photo = Photos::Get(call, (*row)[0].Int());
    if (!photo.settled) {
        std::vector<Photos::SkillUse> used;
        if (call.arguments.Has("active_skills_used")) {
            const Json& list = call.arguments.All().At("active_skills_used");
            if (!list.IsArray()) throw BadArgument("active_skills_used is no list");
            for (const Json& use : list.Elements()) {
                if (!use.IsObject()) throw BadArgument("A skill use is no object");
                used.push_back(
                    {use["cat_id"].IntOr(-1), use["skill_id"].StringOr(), use["scoring_tag_index"].IntOr(-1)});
            }
        }
        Settle(call, photo, used);
    }
    // A repeated end changes nothing, and is told the same.
    Reply(call, photo, Photos::ReadTally(photo.scoring), photo.scoring["received_reward"]);
    Saga::Record(call, nodeId, photo.id, photo.grade);
}

void SubmitAtNode(Call& call) {
    const std::string& nodeId = call.arguments.Text("reference_id");
    const Json& node = NodeRow(call, nodeId);
    CheckPhotoData(call);
    if (call.arguments.Flag("start")) {
        Saga::CheckUnlocked(call, Saga::Row(call, nodeId));
        Start(call, nodeId, node);
    } else {
        End(call, nodeId);
    }
}

void Submit(Call& call) {
    CheckPhotoData(call);
    Photos::CheckRoomForAnother(call);
    const std::string reference = call.arguments.Has("reference_id") ? call.arguments.Text("reference_id") : "";
    const int likes = Photos::ScoreWithoutTask(
        call, Photos::CheckRecord(call, call.arguments.Text("photo_data"), call.arguments.Flag("compressed")));
    const Photo photo = Photos::Add(call, reference, likes, -1, Json(), true);
    Missions::Progress(call, Missions::Subtype::PhotoAny);
    call.reply["photoID"] = photo.id;
    call.reply["user_photo"] = Photos::Describe(call, photo);
    call.reply["photo_score"] = Json::Object{{"likes", photo.score}, {"grade", photo.grade}};
}

void Archive(Call& call) {
    Photo photo = Photos::Get(call, call.arguments.Int("photo_id"));
    photo.archived = call.arguments.Flag("photo_archived");
    Photos::Save(call, photo);
    call.reply["user_photo"] = Photos::Describe(call, photo);
}

void Feed(Call& call) {
    Photos::SendAll(call);
}

void Boost(Call& call) {
    PhotoBoosts::Grant(call, call.arguments.Text("node_id"));
}

/// The most shares that count in a day: what the largest objective of sharing asks, and no more than the photos that
/// the player has kept.
int SharesCountedInADay(Call& call) {
    int most = 1;
    for (const Json& row : call.tables.Rows("objective")) {
        if (row["objective_subtype"].IntOr(0) == static_cast<int>(Missions::Subtype::SharePhoto)) {
            most = std::max(most, row["count"].IntOr(1));
        }
    }
    const auto kept = call.database.QueryOne("SELECT COUNT(*) FROM photos WHERE user_id = ?", {call.userId});
    return static_cast<int>(std::min<std::int64_t>(most, kept ? kept->front().Long() : 0));
}

/// The server cannot see a share, only hear of one, so it counts no more of them than a player makes honestly: one
/// for each photo kept, up to what a day's objectives ask (`SharesCountedInADay`). A share past that counts nothing,
/// as the share sheet was offered all the same.
void MissionProgress(Call& call) {
    constexpr std::string_view DayStatistic = "photos_shared_day", CountStatistic = "photos_shared_that_day";
    constexpr std::int64_t SecondsInADay = 24 * 60 * 60;
    if (!call.arguments.Flag("share_photo")) return;
    const std::int64_t today = call.now / SecondsInADay;
    const int counted = Player::Statistic(call, DayStatistic) == today ? Player::Statistic(call, CountStatistic) : 0;
    if (counted >= SharesCountedInADay(call)) return;
    Player::SetStatistic(call, DayStatistic, today);
    Player::SetStatistic(call, CountStatistic, counted + 1);
    Player::Count(call, "photos_shared");
    Missions::Progress(call, Missions::Subtype::SharePhoto);
}

}  // namespace

void AddPhotoService(Router& router) {
    router.Add("POST", "photo_node/submit", SubmitAtNode);
    router.Add("POST", "photo/submit", Submit);
    router.Add("PATCH", "photo/archive", Archive);
    router.Add("POST", "photo/boost", Boost);
    router.Add("GET", "photo_feed/all", Feed);
    router.Add("POST", "missions/progress", MissionProgress);
    router.AddAdmin("POST", "debug_photo/overwrite_likes", DebugOverwriteLikes);
}

}  // namespace Server
