#include "server/game/rules/EventPhotos.h"
#include "server/game/rules/Missions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/base/Random.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Leaderboards.h"
#include "server/game/rules/Photos.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/live/RivalPhotos.h"
#include "server/live/Rivals.h"
#include "server/live/Schedule.h"

namespace Server::EventPhotos {

namespace {

// Made-up entries and characters' photos have ids that no real photo reaches.
constexpr int FirstRivalPhotoId = 1'500'000'000;
// The made-up players enter so many photos for each prompt, which the queues show again and again: each is made once.
// More than a queue's sides, so that a queue never shows one twice.
constexpr int RivalEntriesPerPrompt = 64;
static_assert(RivalEntriesPerPrompt > 2 * PairsPerQueue);

std::uint64_t Mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

/// The id of one of a prompt's made-up entries, the same on every server.
int RivalEntryId(const Json& prompt, int entry) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const std::array<std::string, 2> names = {prompt["event_id"].StringOr(), prompt["prompt_id"].StringOr()};
    for (const std::string& text : names) {
        for (const char letter : text) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3ull;
        hash = (hash ^ 0xff) * 0x100000001b3ull;
    }
    return FirstRivalPhotoId + static_cast<int>(Mix(hash + static_cast<std::uint64_t>(entry)) % 500'000'000);
}

float SettingOf(Call& call, std::string_view key) {
    return static_cast<float>(call.tables.Setting(key).AsDouble());
}

Schedule::Event RunningEvent(Call& call) {
    return Schedule::At(Schedule::Kind::Photo, call.now);
}

std::string BalancingId(const Schedule::Event& event) {
    return event.data.At("event_balancing_id").AsString();
}

std::vector<const Json*> Prompts(Call& call, std::string_view eventId) {
    return call.tables.FindAll("events_data", {{"event_id", std::string(eventId)}});
}

struct Entry {
    int id = 0;
    int userId = 0;
    std::string eventId, promptId;
    int scheduleId = 0, leaderboard = 0;
    std::int64_t submitted = 0, due = 0;
    bool collected = false;
    int workingScore = 0;
    Tally real;
    float rating = 0;
};

Entry FromRow(const SqlRow& row) {
    return {row[0].Int(),
            row[1].Int(),
            row[2].Text(),
            row[3].Text(),
            row[4].Int(),
            row[5].Int(),
            row[6].Long(),
            row[7].Long(),
            row[8].Bool(),
            row[9].Int(),
            {row[10].Int(), row[11].Int()},
            static_cast<float>(row[12].Real())};
}

// The columns that `FromRow` reads, in its order.
#define ENTRY_COLUMNS                                                                                              \
    "photo_id, user_id, event_id, prompt_id, schedule_id, leaderboard, submitted, due, collected, working_score, " \
    "real_presentations, real_votes, rating"

std::optional<Entry> FindEntry(Call& call, int photoId) {
    const auto row =
        call.database.QueryOne("SELECT " ENTRY_COLUMNS " FROM event_entries WHERE photo_id = ?", {photoId});
    return row ? std::optional(FromRow(*row)) : std::nullopt;
}

Json Describe(Call& call, const Entry& entry) {
    const Tally tally = Votes(entry.id, entry.workingScore, entry.submitted, entry.due,
                              entry.collected ? entry.due : call.now, entry.real);
    Json record = Json::Object{{"id", entry.id},
                               {"event_id", entry.eventId},
                               {"prompt_id", entry.promptId},
                               {"collected", entry.collected},
                               {"presentations", tally.presentations},
                               {"votes", tally.votes},
                               // Worked out by the client from the working score until the entry is paid.
                               {"rating", entry.collected ? entry.rating : 0.0f},
                               {"leaderboard", entry.leaderboard},
                               {"working_score", entry.workingScore}};
    if (!entry.collected) record["collection_time"] = entry.due;
    return record;
}

/// A made-up player's entry for a prompt, with its photo, as a side of a vote pair. The rivals are the leaderboard's.
Json RivalSide(Call& call, int photoId, const Json& prompt, int leaderboard, std::int64_t due,
               const std::vector<Rivals::Rival>& rivals, const RivalPhotos::GenePool& genes) {
    const Rivals::Rival& rival = rivals[Mix(static_cast<std::uint64_t>(photoId)) % rivals.size()];
    const auto made = RivalPhotos::Kept(prompt["photo_spot_id"].AsString(), Mix(photoId), genes);
    const int working = std::min(made->cats, 3) * 10 + std::min(made->stickers, 10);
    const Tally tally = Votes(photoId, working, due - prompt["submission_duration"].AsLong(), due, call.now, {});
    return Json::Object{{"type", "user_photo"},
                        {"event_data", Json::Object{{"id", photoId},
                                                    {"event_id", prompt["event_id"]},
                                                    {"prompt_id", prompt["prompt_id"]},
                                                    {"collected", false},
                                                    {"presentations", tally.presentations},
                                                    {"votes", tally.votes},
                                                    {"rating", 0},
                                                    {"leaderboard", leaderboard},
                                                    {"working_score", working}}},
                        {"photo_data", Json::Object{{"id", photoId},
                                                    {"solvane_id", rival.userId},
                                                    {"data_version", 5},
                                                    {"compressed", false},
                                                    {"photo_data", made->written},
                                                    {"score", working},
                                                    {"reference_id", prompt["prompt_id"]},
                                                    {"quality", 0},
                                                    {"grade", -1},
                                                    {"archived", false}}},
                        {"user_name", rival.alias}};
}

/// Another real player's entry of the running event with what its side shows of its photo and player.
/// Another real player's entry of the running event, as a side, with its photo and its player's name; none when they
/// have gone. Only the entries that a queue shows are read whole, as each photo's record is the most of its row.
std::optional<Json> PlayerSide(Call& call, const Entry& entry) {
    const auto shown = call.database.QueryOne(
        "SELECT p.data_version, p.compressed, p.photo_data, p.score, s.name FROM photos p JOIN players s "
        "ON s.user_id = p.user_id WHERE p.id = ?",
        {entry.id});
    if (!shown) return std::nullopt;
    const SqlRow& row = *shown;
    return Json::Object{{"type", "user_photo"},
                        {"event_data", Describe(call, entry)},
                        {"photo_data", Json::Object{{"id", entry.id},
                                                    {"solvane_id", entry.userId},
                                                    {"data_version", row[0].Int()},
                                                    {"compressed", row[1].Bool()},
                                                    {"photo_data", row[2].Text()},
                                                    {"score", row[3].Int()},
                                                    {"reference_id", entry.promptId},
                                                    {"quality", 0},
                                                    {"grade", -1},
                                                    {"archived", false}}},
                        {"user_name", row[4].Text()}};
}

/// One of the game's characters' photos, as its row of the tables names it: the spot, and the take, from which its
/// photo follows with the row's id.
struct CharacterTake {
    const Json* row = nullptr;
    std::string spot;
    int take = 0;
};

/// One of the game's characters' photos.
Json CharacterSide(const CharacterTake& character, const RivalPhotos::GenePool& genes) {
    const Json& row = *character.row;
    const std::uint64_t seed = Mix(0xc0ffee00ull + static_cast<std::uint64_t>(row["id"].AsInt()) * 131 +
                                   static_cast<std::uint64_t>(character.take));
    return Json::Object{
        {"type", "npc_photo"},
        {"npc_data", Json::Object{{"id", row["id"]},
                                  {"photo_data", RivalPhotos::Kept(character.spot, seed, genes)->written},
                                  {"character_id", row["character_id"]},
                                  {"data_version", 5},
                                  {"compressed", false}}}};
}

/// What every queue of a leaderboard is made of beside its seed: the made-up players, the pool of genes of their cats
/// and the characters' photos, which follow from the leaderboard's id and the tables. Made once for each and kept on
/// the thread while both stay, where making them took a good part of a queue's time.
struct QueueMakings {
    int leaderboard = 0;
    const Tables* tables = nullptr;
    std::int64_t version = 0;
    std::vector<Rivals::Rival> rivals;
    RivalPhotos::GenePool genes;
    std::vector<CharacterTake> characters;
};

const QueueMakings& MakingsOf(Call& call, int leaderboard) {
    thread_local std::optional<QueueMakings> kept;
    if (kept && kept->leaderboard == leaderboard && kept->tables == &call.tables &&
        kept->version == call.tables.Version()) {
        return *kept;
    }
    kept = QueueMakings{.leaderboard = leaderboard,
                        .tables = &call.tables,
                        .version = call.tables.Version(),
                        .rivals = Rivals::Of(leaderboard),
                        .genes = RivalPhotos::PoolOf(call.tables.Rows("gene"))};
    for (const Json& row : call.tables.Rows("npc_event_photo")) {
        const Json recipe = Json::Parse(row["photo_data"].AsString());
        kept->characters.push_back({&row, recipe["spot"].StringOr("LivingSofa"), recipe["take"].IntOr(0)});
    }
    return *kept;
}

void AddScoreOf(Call& call, const Entry& entry, float score) {
    Leaderboards::AddScore(call, entry.leaderboard, static_cast<std::int64_t>(std::lround(score * 100.0f)));
}

}  // namespace

void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS event_entries (
            photo_id INTEGER PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES players,
            event_id TEXT NOT NULL,
            prompt_id TEXT NOT NULL,
            schedule_id INTEGER NOT NULL,
            leaderboard INTEGER NOT NULL,
            submitted INTEGER NOT NULL,
            due INTEGER NOT NULL,
            collected INTEGER NOT NULL DEFAULT 0,
            working_score INTEGER NOT NULL,
            real_presentations INTEGER NOT NULL DEFAULT 0,
            real_votes INTEGER NOT NULL DEFAULT 0,
            rating REAL NOT NULL DEFAULT 0);
        -- A player's entries, which are also counted before each photo taken without a task.
        CREATE INDEX IF NOT EXISTS event_entries_by_user ON event_entries (user_id);

        CREATE TABLE IF NOT EXISTS vote_queues (
            user_id INTEGER PRIMARY KEY REFERENCES players,
            served INTEGER NOT NULL DEFAULT 0,
            pairs TEXT NOT NULL DEFAULT '[]',
            bonus_open INTEGER NOT NULL DEFAULT 0);
    )");
}

int RecordWorkingScore(const Json& photo) {
    const int cats = static_cast<int>(photo["c"].Elements().size());
    const int stickers = static_cast<int>(photo["stickers"].Elements().size());
    return std::min(cats, 3) * 10 + std::min(stickers, 10);
}

Tally Votes(int photoId, int workingScore, std::int64_t submitted, std::int64_t due, std::int64_t now, Tally real) {
    const double length = static_cast<double>(std::max<std::int64_t>(1, due - submitted));
    const double progress = std::clamp(static_cast<double>(now - submitted) / length, 0.0, 1.0);
    const std::uint64_t hash = Mix(static_cast<std::uint64_t>(photoId));
    const int total = 12 + static_cast<int>(hash % 13);
    const double appeal =
        std::clamp(0.2 + workingScore / 50.0 + (static_cast<int>((hash >> 16) % 21) - 10) / 100.0, 0.05, 0.95);
    const int presentations = static_cast<int>(std::floor(progress * total));
    const int votes = static_cast<int>(std::floor(presentations * appeal + 0.5));
    return {presentations + real.presentations, votes + real.votes};
}

float Score(int workingScore, Tally tally, float votesRatioScore) {
    const float ratio = tally.presentations >= 1
                            ? std::min(1.0f, static_cast<float>(tally.votes) / static_cast<float>(tally.presentations))
                            : 0.5f;
    return std::min(100.0f, static_cast<float>(workingScore) + ratio * votesRatioScore);
}

float Rating(float score) {
    return 2.0f + 3.0f * std::clamp(score / 100.0f, 0.0f, 1.0f);
}

std::string_view RewardColumn(float score) {
    if (score < 70) return "minimum_reward";
    if (score < 90) return "middle_reward";
    return "maximum_reward";
}

int MostEntriesOfAPrompt(const Json& prompt) {
    const std::int64_t wait = std::max<std::int64_t>(1, prompt["submission_duration"].AsLong());
    return static_cast<int>(std::clamp<std::int64_t>(Schedule::SlotLength(Schedule::Kind::Photo) / wait + 1, 2, 10));
}

namespace {

/// Makes room for one more entry of the prompt in the event, of the `kept` the player has: what the player keeps past
/// the most, an entry already paid first, the oldest first, leaves with its photo. The leaderboard keeps its own best
/// score.
void MakeRoomForAnEntry(Call& call, const Json& prompt, int scheduleId, int kept) {
    const int most = MostEntriesOfAPrompt(prompt);
    if (kept < most) return;
    const auto entries = call.database.Query(
        "SELECT photo_id FROM event_entries WHERE user_id = ? AND schedule_id = ? AND prompt_id = ? "
        "ORDER BY collected DESC, photo_id",
        {call.userId, scheduleId, prompt["prompt_id"].AsString()});
    for (std::size_t leaving = 0; leaving + static_cast<std::size_t>(most) <= entries.size(); ++leaving) {
        const int photoId = entries[leaving][0].Int();
        call.database.Execute("DELETE FROM event_entries WHERE photo_id = ?", {photoId});
        Photos::Remove(call, photoId);
    }
}

}  // namespace

void Submit(Call& call) {
    const Schedule::Event event = RunningEvent(call);
    const std::string eventId = call.arguments.Text("event_id");
    if (eventId != BalancingId(event)) throw Refusal(GameError::BadRequest, "That photo event is not running");
    const Json* prompt =
        call.tables.Find("events_data", {{"event_id", eventId}, {"prompt_id", call.arguments.Text("prompt_id")}});
    if (!prompt) throw Refusal(GameError::BadRequest, "No such prompt");
    // The player's entries of this prompt in this event, and when the last of them is done with its votes.
    const auto kept = call.database.QueryOne(
        "SELECT COUNT(*), COALESCE(MAX(due), 0) FROM event_entries WHERE user_id = ? AND schedule_id = ? AND "
        "prompt_id = ?",
        {call.userId, event.id, (*prompt)["prompt_id"].AsString()});
    if (call.now < (*kept)[1].Long()) {
        throw Refusal(GameError::EventEntryStillVotedOn, "The last entry of that prompt is still being voted on");
    }
    if (call.arguments.Text("photo_data").size() > Photos::MaxRecordBytes) throw BadArgument("The photo is too large");
    const int workingScore = RecordWorkingScore(
        Photos::CheckRecord(call, call.arguments.Text("photo_data"), call.arguments.Flag("compressed")));

    const int cost = static_cast<int>(SettingOf(call, "event_ticket_cost"));
    Inventory::Spend(call, {{TicketItem, cost}});
    MakeRoomForAnEntry(call, *prompt, event.id, (*kept)[0].Int());
    const Photos::Photo photo = Photos::Add(call, (*prompt)["prompt_id"].AsString(), workingScore, -1, Json(), true);

    Entry entry{.id = photo.id,
                .userId = call.userId,
                .eventId = eventId,
                .promptId = (*prompt)["prompt_id"].AsString(),
                .scheduleId = event.id,
                .leaderboard = Schedule::LeaderboardOf(event),
                .submitted = call.now,
                .due = call.now + (*prompt)["submission_duration"].AsLong(),
                .workingScore = workingScore};
    call.database.Execute(
        "INSERT INTO event_entries (photo_id, user_id, event_id, prompt_id, schedule_id, leaderboard, submitted, due, "
        "working_score) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {entry.id, entry.userId, entry.eventId, entry.promptId, entry.scheduleId, entry.leaderboard, entry.submitted,
         entry.due, entry.workingScore});
    // On the leaderboard at once, as if half its votes went its way; its paid score replaces this if better.
    AddScoreOf(call, entry, Score(entry.workingScore, {}, SettingOf(call, "votes_ratio_score")));

    call.reply["received_reward"] =
        Rewards::Grant(call, Rewards::FromRow(call, (*prompt)["submission_reward"].AsString()));
    call.reply["user_photo"] = Photos::Describe(call, photo);
    call.reply["event_photo"] = Describe(call, entry);
    Missions::Progress(call, Missions::Subtype::EventSubmit);
}

void SendEntries(Call& call, std::string_view eventId) {
    Json::Array entries;
    for (const auto& row : call.database.Query(
             "SELECT " ENTRY_COLUMNS " FROM event_entries WHERE user_id = ? AND event_id = ? ORDER BY photo_id",
             {call.userId, std::string(eventId)})) {
        entries.push_back(Describe(call, FromRow(row)));
    }
    call.reply["event_photos"] = std::move(entries);
}

void Claim(Call& call, int photoId) {
    auto entry = FindEntry(call, photoId);
    if (!entry || entry->userId != call.userId) throw Refusal(GameError::BadRequest, "No such entry");
    if (entry->collected) throw Refusal(GameError::BadRequest, "The entry was paid");
    if (call.now < entry->due) throw Refusal(GameError::BadRequest, "The entry is still being voted on");

    const Tally tally = Votes(entry->id, entry->workingScore, entry->submitted, entry->due, entry->due, entry->real);
    const float score = Score(entry->workingScore, tally, SettingOf(call, "votes_ratio_score"));
    entry->collected = true;
    entry->rating = Rating(score);
    call.database.Execute("UPDATE event_entries SET collected = 1, rating = ? WHERE photo_id = ?",
                          {static_cast<double>(entry->rating), entry->id});
    AddScoreOf(call, *entry, score);

    const Json& prompt = call.tables.Get("events_data", {{"event_id", entry->eventId}, {"prompt_id", entry->promptId}});
    call.reply["received_reward"] =
        Rewards::Grant(call, Rewards::FromRow(call, prompt[RewardColumn(score)].AsString()));
    call.reply["user_photo"] = Photos::Describe(call, Photos::Get(call, entry->id));
    call.reply["event_photo"] = Describe(call, *entry);
}

void SendVoteQueue(Call& call) {
    const Schedule::Event event = RunningEvent(call);
    const auto prompts = Prompts(call, BalancingId(event));
    const int leaderboard = Schedule::LeaderboardOf(event);
    const auto served = call.database.QueryOne("SELECT served FROM vote_queues WHERE user_id = ?", {call.userId});
    const int queueNumber = served ? (*served)[0].Int() + 1 : 1;
    Random chance(Mix((static_cast<std::uint64_t>(call.userId) << 32) ^ static_cast<std::uint64_t>(queueNumber) ^
                      static_cast<std::uint64_t>(event.id) << 12));

    // Other players' entries that are still being voted on.
    std::vector<Entry> others;
    for (const auto& row :
         call.database.Query("SELECT " ENTRY_COLUMNS " FROM event_entries WHERE schedule_id = ? AND user_id != ? AND "
                             "collected = 0 AND due > ? ORDER BY photo_id DESC LIMIT 10",
                             {event.id, call.userId, call.now})) {
        others.push_back(FromRow(row));
    }
    const QueueMakings& makings = MakingsOf(call, leaderboard);
    const std::int64_t due = event.end;

    Json::Array pairs;
    Json::Array kept;
    std::vector<int> rivalsShown;
    for (int i = 0; i < PairsPerQueue && !prompts.empty(); ++i) {
        const Json& prompt = *prompts[static_cast<std::size_t>(chance.Range(0, static_cast<int>(prompts.size())))];
        // The characters' photos taken at the prompt's spot, so that both sides show the place the prompt asks for;
        // all of them when the spot has none.
        std::vector<const CharacterTake*> takes;
        for (const CharacterTake& character : makings.characters) {
            if (character.spot == prompt["photo_spot_id"].StringOr("")) takes.push_back(&character);
        }
        if (takes.empty()) {
            for (const CharacterTake& character : makings.characters) takes.push_back(&character);
        }
        const auto side = [&](bool character) -> Json {
            if (character && !takes.empty()) {
                const std::size_t at = static_cast<std::size_t>(chance.Range(0, static_cast<int>(takes.size())));
                const CharacterTake& chosen = *takes[at];
                // One pair never shows the same photo twice.
                if (takes.size() > 1) takes.erase(takes.begin() + static_cast<std::ptrdiff_t>(at));
                return CharacterSide(chosen, makings.genes);
            }
            if (!others.empty() && chance.Value() < 0.5f) {
                while (!others.empty()) {
                    const Entry other = std::move(others.back());
                    others.pop_back();
                    if (std::optional<Json> shown = PlayerSide(call, other)) return std::move(*shown);
                }
            }
            // A made-up entry of the prompt's own few, never one that the queue shows already.
            int id = 0;
            do {
                id = RivalEntryId(prompt, chance.Range(0, RivalEntriesPerPrompt));
            } while (std::ranges::find(rivalsShown, id) != rivalsShown.end());
            rivalsShown.push_back(id);
            return RivalSide(call, id, prompt, leaderboard, due, makings.rivals, makings.genes);
        };
        // Half the pairs set two players' photos of one prompt against each other, the rest bring in the characters.
        const float kind = chance.Value();
        Json first = side(kind >= 0.75f);
        Json second = side(kind >= 0.5f);
        kept.push_back(Json::Array{first["type"] == "user_photo" ? first["event_data"]["id"] : Json(),
                                   second["type"] == "user_photo" ? second["event_data"]["id"] : Json()});
        pairs.push_back(Json::Object{{"first", std::move(first)}, {"second", std::move(second)}});
    }
    call.database.Execute(
        "INSERT INTO vote_queues (user_id, served, pairs) VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET "
        "served = excluded.served, pairs = excluded.pairs",
        {call.userId, queueNumber, Json(std::move(kept)).Dump()});
    call.reply["voting_queue"] = std::move(pairs);
}

void SubmitVotes(Call& call, const Json& votes) {
    const auto row = call.database.QueryOne("SELECT pairs FROM vote_queues WHERE user_id = ?", {call.userId});
    const Json served = row ? Json::Parse((*row)[0].Text()) : Json(Json::Array());
    const std::size_t pairs = std::min(served.Elements().size(), votes.Elements().size() / 2);
    if (pairs == 0) throw Refusal(GameError::BadRequest, "There is no queue to vote on");
    // Only a side that the queue held counts, and only another real player's entry keeps the vote.
    const auto counts = [&](std::size_t pair, std::size_t side) {
        const Json& vote = votes[2 * pair + side];
        const Json& expected = served[pair][side];
        return vote["type"] == "user_photo" && !expected.IsNull() && vote["id"] == expected;
    };
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool first = votes[2 * i]["selected"].BoolOr(false), second = votes[2 * i + 1]["selected"].BoolOr(false);
        if (first && second) throw Refusal(GameError::BadRequest, "A vote chooses one photo of its pair");
        // A character's side carries no choice, so choosing it leaves the other side unchosen; but a vote that counts
        // for two players' photos and chooses neither would only count against both.
        if (!first && !second && counts(i, 0) && counts(i, 1)) {
            throw Refusal(GameError::BadRequest, "A vote between two players' photos chooses one of them");
        }
    }

    // A pair is paid when it was voted on: a side that showed another player's entry must be answered as that entry,
    // or the vote would count for nobody and still earn its tickets.
    int paid = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        bool voted = true;
        for (std::size_t side = 0; side < 2; ++side) {
            const Json& expected = served[i][side];
            if (!counts(i, side)) {
                voted = voted && expected.IsNull();
                continue;
            }
            call.database.Execute(
                "UPDATE event_entries SET real_presentations = real_presentations + 1, "
                "real_votes = real_votes + ? WHERE photo_id = ? AND user_id != ? AND collected = 0",
                {votes[2 * i + side]["selected"].BoolOr(false) ? 1 : 0, expected.AsInt(), call.userId});
        }
        if (voted) ++paid;
    }
    call.database.Execute("UPDATE vote_queues SET pairs = '[]', bonus_open = ? WHERE user_id = ?",
                          {paid > 0, call.userId});
    if (paid > 0) Inventory::Add(call, {{TicketItem, static_cast<std::int64_t>(paid) * TicketsPerPair}});
    Missions::Progress(call, Missions::Subtype::EventVote, paid);
}

void DoubleTickets(Call& call) {
    const auto row = call.database.QueryOne("SELECT bonus_open FROM vote_queues WHERE user_id = ?", {call.userId});
    if (!row || !(*row)[0].Bool()) throw Refusal(GameError::BadRequest, "No votes to add a bonus to");
    Videos::Watched(call, "ivi_double_event_tokens");
    call.database.Execute("UPDATE vote_queues SET bonus_open = 0 WHERE user_id = ?", {call.userId});
    Inventory::Add(call, {{TicketItem, static_cast<std::int64_t>(SettingOf(call, "event_ticket_voting_reward"))}});
}

}  // namespace Server::EventPhotos
