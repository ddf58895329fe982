#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/net/Http.h"
#include "server/LocalServer.h"
#include "server/frame/Listener.h"
#include "server/game/rules/EventPhotos.h"
#include "server/game/rules/Photos.h"
#include "server/live/Schedule.h"
#include "support/OutsideClient.h"

namespace {

const Json::Object Profile{
    {"update_social_profile_details", true}, {"social_profile_name", "Bench"}, {"social_profile_icon_index", 0}};

OutsideClient LoggedInPlayer(const Server::LocalServer& server) {
    OutsideClient client(server.ConnectionFile());
    client.SignUp();
    client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    return client;
}

void ServerFirstStart(benchmark::State& state) {
    for (auto _ : state) {
        const Files::TemporaryFolder folder;
        const Server::LocalServer server({.dataDir = folder.GetPath()});
    }
}
BENCHMARK(ServerFirstStart)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The real time includes the disk's flush; the CPU time, of client and server together, does not.
void SignedRequests(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    std::vector<OutsideClient> players;
    for (int player = 0; player < state.range(); ++player) players.push_back(LoggedInPlayer(server));

    std::atomic<int> errors = 0;
    for (auto _ : state) {
        std::vector<std::jthread> threads;
        for (OutsideClient& player : players) {
            threads.emplace_back([&] { errors += !player.Game("PATCH", "app/v1/users", Profile).Contains("user"); });
        }
    }
    if (errors > 0) state.SkipWithError("A request failed");
}
BENCHMARK(SignedRequests)->Arg(1)->Arg(8)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Twenty pairs to vote on, as four queues of five made-up players' and characters' photos in turn, each drawn from its
// seed, beside a profile change (SignedRequests/1), the cheapest signed request. Each queue replaces the last.
void VoteQueues(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    OutsideClient player = LoggedInPlayer(server);
    std::size_t pairs = 0;
    for (auto _ : state) {
        for (int queue = 0; queue < 4; ++queue) {
            pairs += player.Game("GET", "app/v1/events/vote_queue")["voting_queue"].Elements().size();
        }
    }
    if (pairs != 20 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("A queue came short");
}
BENCHMARK(VoteQueues)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Ten pulls of the furniture machine for gems, beside a profile change, the cheapest signed request.
void GachaPulls(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath(), .admin = true});
    OutsideClient player = LoggedInPlayer(server);
    const Json::Object pull{
        {"use_tokens", false}, {"gacha_def_id", "furniture"}, {"gacha_amount", 10}, {"event_id", -1}};
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        player.Game("POST", "admin/v1/debug_wallet", {{"Premium", 1000}});
        state.ResumeTiming();
        errors += !player.Game("POST", "app/v1/gacha/purchase", pull).Contains("gacha_results");
    }
    if (errors > 0) state.SkipWithError("A pull failed");
}
BENCHMARK(GachaPulls)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// A new player's first breed of the two cats they start with: the server checks both parents, takes the ticket and
// rolls the litter of three. Each run signs a new player up, outside the time measured.
void BreedStart(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath(), .admin = true});
    int errors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        OutsideClient player(server.ConnectionFile());
        player.SignUp();
        const Json login = player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
        const std::string stall = "app/v1/stalls/" + login["breeding_stall_list"][0]["id"].ToString();
        const Json::Object start{{"mother_id", login["cat_list"][1]["id"]},
                                 {"father_id", login["cat_list"][0]["id"]},
                                 {"breeding_modifiers", Json::Array()}};
        state.ResumeTiming();
        errors += player.Game("PATCH", stall, start)["breeding_stall"]["litter"].Size() != 3;
    }
    if (errors > 0) state.SkipWithError("A breed did not start");
}
BENCHMARK(BreedStart)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The feed of a player who has handed in as many photos without a task as are kept, each record as large as is kept:
// the largest reply of the feed, beside a profile change (SignedRequests/1).
void FullestFeed(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    OutsideClient player = LoggedInPlayer(server);
    const Json::Object photo{{"photo_data", R"({"c":[],"pad":")" + std::string(16 * 1024 - 17, 'x') + R"("})"},
                             {"compressed", false},
                             {"data_version", 5},
                             {"reference_id", ""}};
    for (int count = 0; count < 200; ++count) player.Game("POST", "app/v1/photo/submit", photo);
    std::size_t photos = 0;
    for (auto _ : state) photos = player.Game("GET", "app/v1/photo_feed/all")["photo_list_received"].Size();
    state.counters["photos"] = static_cast<double>(photos);
}
BENCHMARK(FullestFeed)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void LoginWithAllTables(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    OutsideClient player = LoggedInPlayer(server);
    for (auto _ : state) player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
}
BENCHMARK(LoginWithAllTables)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr const char* Purchase = "app/v1/buy_missing_costs/breeding_currency";

/// A photo taken without a task, as the studio records one: of the player's first cat, with every parameter of its
/// animator, among the props that its login placed.
Json::Object PhotoOf(const Json& login) {
    Json::Array props;
    for (const Json& space : login["sanctuary"]["spaces"].Elements()) {
        if (space["prop_id"].AsInt() <= 0) continue;
        props.emplace_back(
            Json::Object{{"s", space["space_id"]}, {"p", space["prop_id"]}, {"pos", "1.25:0:-2.5"}, {"rot", "0:90:0"}});
    }
    Json::Array parameters;
    for (int parameter = 0; parameter < 30; ++parameter) {
        parameters.emplace_back(Json::Object{{"t", "f"}, {"v", 0.25}, {"n", fmt::format("blend_{}", parameter)}});
    }
    const Json& first = login["cat_list"][0];
    const Json genes = Json::Parse(first["genes"].AsString());
    const Json cat = Json::Object{{"c", first["id"]},
                                  {"p", "0.5:0:1"},
                                  {"r", "0:180:0"},
                                  {"g", Json::Object{{"p", genes["pattern"]},
                                                     {"e", genes["eyes"]},
                                                     {"b", genes["body"]},
                                                     {"pc", genes["primary_colour"]},
                                                     {"sc", genes["secondary_colour"]},
                                                     {"per", genes["personality"]}}},
                                  {"i", 2},
                                  {"al", Json::Array{Json::Object{{"l", 0}, {"h", -12345}, {"t", 0.75}}}},
                                  {"ap", std::move(parameters)}};
    const Json record = Json::Object{{"p", "0:1.6:-4"},       {"r", "10:0:0"},         {"v", 40},
                                     {"f", std::move(props)}, {"c", Json::Array{cat}}, {"stickers", Json::Array()}};
    return {{"photo_data", record.Dump()}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}};
}

/// One of each of a player's requests, in turn. The first three are cheap; a login brings every table.
enum class Step { Purchase, Rename, Wallet, Login, VoteQueue, Votes, Photo, Count };

/// What a player hands in at its photo step: an entry to the running photo event whenever the tickets that its votes
/// earned pay for one and a prompt has no entry of the player's still waiting for its votes, as the game's entry button
/// is on only then, and else a photo without a task while it has room for one. With neither, the step is left out of
/// its round, as a player would not try.
struct PhotoHandIn {
    /// The tables' "event_ticket_cost".
    static constexpr int EntryCost = 10;

    /// A photo of the player's own cat among its props.
    Json::Object photo;
    /// The prompts of each photo event, from the tables.
    std::map<std::string, std::vector<std::string>> prompts;
    /// When the player's last entry of each event's prompt is done with its votes.
    std::map<std::pair<std::string, std::string>, std::int64_t> waits;
    int keptWithoutTask = 0;
    int tickets = 0;
    int entries = 0;
    int left = 0;

    /// The prompt of the running photo event that the player may enter now, if any, with its event.
    std::optional<std::pair<std::string, std::string>> OpenPrompt() const {
        if (tickets < EntryCost) return std::nullopt;
        const std::int64_t now = std::time(nullptr);
        const Server::Schedule::Event event = Server::Schedule::At(Server::Schedule::Kind::Photo, now);
        const std::string eventId = event.data.At("event_balancing_id").AsString();
        for (const std::string& prompt : prompts.at(eventId)) {
            const auto wait = waits.find({eventId, prompt});
            if (wait == waits.end() || wait->second <= now) return std::pair{eventId, prompt};
        }
        return std::nullopt;
    }

    bool Ready() const { return OpenPrompt() || keptWithoutTask < Server::Photos::MostPhotosWithoutTask; }

    /// Keeps the tickets that a reply reports.
    void Count(const Json& reply) {
        for (const Json& item : reply["inventory_updated"]["items"].Elements()) {
            if (item["item_id"] == Server::EventPhotos::TicketItem) tickets = item["quantity"].AsInt();
        }
    }

    /// Whether the server took it.
    bool Send(OutsideClient& player, Json& reply) {
        const auto open = OpenPrompt();
        if (!open) {
            reply = player.Game("POST", "app/v1/photo/submit", photo);
            keptWithoutTask += reply.Contains("photoID");
            return reply.Contains("photoID");
        }
        Json::Object entry = photo;
        entry.Set("event_id", open->first);
        entry.Set("prompt_id", open->second);
        reply = player.Game("POST", "app/v1/events/submit_photo", entry);
        Count(reply);
        if (!reply.Contains("event_photo")) return false;
        waits[*open] = reply["event_photo"]["collection_time"].AsLong();
        ++entries;
        return true;
    }
};

/// What the players' requests came to, of every kind.
struct Tally {
    /// How long each request waited, sorted.
    std::vector<float> waits;
    /// Requests that were not answered as they should be, and no refusal.
    std::atomic<int> errors = 0;
    /// Refusals, by their request and error code.
    std::map<std::string, int> refusals;
    int entries = 0, photosWithoutTask = 0, photoStepsLeftOut = 0;

    int Refused() const {
        int all = 0;
        for (const auto& [kind, count] : refusals) all += count;
        return all;
    }

    void Print(const char* who) const {
        std::string kinds;
        for (const auto& [kind, count] : refusals) kinds += fmt::format(", {} {}", count, kind);
        fmt::print(stderr,
                   "{}: {} requests, {} entries, {} photos without a task, {} photo steps left out, {} refused{}\n",
                   who, waits.size(), entries, photosWithoutTask, photoStepsLeftOut, Refused(), kinds);
    }
};

/// Each player sends its requests one after the other until the time is up: at once, or after a pause of half to one
/// and a half times `pause` from its last reply. Counts how long each request waited, what was refused by kind, and
/// those that were not answered as they should be. `steps` limits the mix to its first kinds of request, which a bare
/// listener answers alike.
void Play(std::vector<OutsideClient>& players, std::vector<PhotoHandIn>& photos, std::chrono::seconds time,
          std::vector<int>& bought, Tally& tally, int steps = static_cast<int>(Step::Count),
          std::chrono::milliseconds pause = {}) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::vector<float>> waits(players.size());
    std::mutex tallied;
    const auto end = Clock::now() + time;
    {
        std::vector<std::jthread> threads;
        for (std::size_t index = 0; index < players.size(); ++index) {
            threads.emplace_back([&, index] {
                OutsideClient& player = players[index];
                PhotoHandIn& photo = photos[index];
                const int entriesBefore = photo.entries, keptBefore = photo.keptWithoutTask;
                std::map<std::string, int> refusals;
                int leftOut = 0;
                Json queue;
                Random chance(index + 1);
                for (int round = 0; Clock::now() < end; ++round) {
                    const Step step = static_cast<Step>(round % steps);
                    if (step == Step::Photo && !photo.Ready()) {
                        ++leftOut;
                        continue;
                    }
                    if (pause.count() > 0) {
                        std::this_thread::sleep_until(std::min<Clock::time_point>(
                            end, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    pause * static_cast<double>(chance.Range(0.5f, 1.5f)))));
                        if (Clock::now() >= end) break;
                    }
                    const auto start = Clock::now();
                    Json reply;
                    bool answered = false;
                    switch (step) {
                        case Step::Purchase:
                            reply = player.Game("POST", Purchase, {{"count", 1}});
                            answered = reply.Contains("wallet");
                            bought[index] += answered;
                            break;
                        case Step::Rename:
                            reply = player.Game("PATCH", "app/v1/users", Profile);
                            answered = reply.Contains("user");
                            break;
                        case Step::Wallet:
                            reply = player.Game("GET", "app/v1/wallet");
                            answered = reply.Contains("wallet");
                            break;
                        case Step::Login:
                            reply = player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
                            answered = reply.Contains("balancing_data");
                            break;
                        case Step::VoteQueue:
                            reply = player.Game("GET", "app/v1/events/vote_queue");
                            answered = reply.Contains("voting_queue");
                            queue = reply["voting_queue"];
                            break;
                        case Step::Votes: {
                            // As the game votes: for the first side of each pair, naming a player's photo as such.
                            Json::Array votes;
                            for (const Json& pair : queue.Elements()) {
                                for (const char* side : {"first", "second"}) {
                                    const Json& shown = pair[side];
                                    votes.push_back(shown["type"] == "user_photo"
                                                        ? Json::Object{{"type", "user_photo"},
                                                                       {"id", shown["event_data"]["id"]},
                                                                       {"selected", side[0] == 'f'}}
                                                        : Json::Object{{"type", "npc_photo"}});
                                }
                            }
                            reply = player.Game("POST", "app/v1/events/votes_submit", {{"votes", votes}});
                            answered = !reply.Contains("error");
                            photo.Count(reply);
                            break;
                        }
                        case Step::Photo: answered = photo.Send(player, reply); break;
                        case Step::Count: break;
                    }
                    const auto waited = Clock::now() - start;
                    waits[index].push_back(std::chrono::duration<float, std::milli>(waited).count());
                    if (answered) continue;
                    if (reply.Contains("error") && reply["error"].IsNumber()) {
                        static constexpr std::array Names = {"purchase",   "rename", "wallet", "login",
                                                             "vote queue", "votes",  "photo"};
                        ++refusals[fmt::format("{} {}", Names.at(static_cast<std::size_t>(step)),
                                               reply["error"].Dump())];
                    } else if (tally.errors++ < 5) {
                        // The first few that fail are named, with what came back (nothing when the connection was
                        // lost).
                        fmt::print(stderr, "Player {}'s step {} failed after {:.0f} ms: {:.200}\n", index,
                                   static_cast<int>(step), std::chrono::duration<double, std::milli>(waited).count(),
                                   reply.Dump());
                    }
                }
                const std::scoped_lock lock(tallied);
                for (const auto& [kind, count] : refusals) tally.refusals[kind] += count;
                tally.entries += photo.entries - entriesBefore;
                tally.photosWithoutTask += photo.keptWithoutTask - keptBefore;
                tally.photoStepsLeftOut += leftOut;
            });
        }
    }
    for (const auto& list : waits) tally.waits.insert(tally.waits.end(), list.begin(), list.end());
    std::ranges::sort(tally.waits);
}

double Percentile(const std::vector<float>& sorted, double share) {
    return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

/// Players who have logged in with gems to spend and none of what they buy, each with a photo of its own cat to hand in
/// and no tickets but those that its votes earn.
struct Crowd {
    explicit Crowd(int count) {
        for (int index = 0; index < count; ++index) {
            OutsideClient player(server.ConnectionFile());
            player.SignUp();
            const Json login = player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
            player.Game("POST", "admin/v1/debug_wallet", {{"Premium", Gems}, {"BreedingCurrency", 0}});
            PhotoHandIn& photo = photos.emplace_back(PhotoHandIn{.photo = PhotoOf(login)});
            for (const Json& prompt : login["balancing_data"]["events_data"].Elements()) {
                photo.prompts[prompt["event_id"].AsString()].push_back(prompt["prompt_id"].AsString());
            }
            startLevels.push_back(login["user_xp"]["level"].AsInt());
            if (index == 0) levelBreedingCurrency = BreedingCurrencyOfLevels(login["balancing_data"]);
            players.push_back(std::move(player));
        }
    }

    /// How many wallets do not hold what their player bought, with what the levels that the player reached meanwhile
    /// paid: an entry brings experience.
    int WrongWallets(const std::vector<int>& bought) {
        int wrong = 0;
        for (std::size_t index = 0; index < players.size(); ++index) {
            int expected = bought[index];
            const int level = players[index].Game("POST", "app/v1/users/relogin")["user_xp"]["level"].AsInt();
            for (int reached = startLevels[index] + 1; reached <= level; ++reached) {
                expected += levelBreedingCurrency[reached];
            }
            wrong += players[index].Game("GET", "app/v1/wallet")["wallet"]["breeding_currency"].IntOr(-1) != expected;
        }
        return wrong;
    }

    static std::map<int, int> BreedingCurrencyOfLevels(const Json& tables) {
        std::map<std::string, int> rewards;
        for (const Json& reward : tables["reward"].Elements()) {
            rewards[reward["reward_id"].AsString()] = reward["reward_breeding_currency"].IntOr(0);
        }
        std::map<int, int> levels;
        for (const Json& level : tables["user_xp_required"].Elements()) {
            levels[level["user_level"].AsInt()] = rewards[level["reward_id"].StringOr()];
        }
        return levels;
    }

    static constexpr int Gems = 1'000'000;
    const Files::TemporaryFolder folder;
    const Server::LocalServer server{{.dataDir = folder.GetPath(), .admin = true}};
    std::vector<OutsideClient> players;
    std::vector<PhotoHandIn> photos;
    std::vector<int> startLevels;
    std::map<int, int> levelBreedingCurrency;
};

// Arguments are the players and the seconds; each player waits `pause` or so between a reply and its next request.
// The counters give the server's throughput and how long the players waited, and the same for a bare listener that
// answers at once, played right after by as many clients on the same machine: the ratios say what the server adds to
// the wire, whatever else the machine is doing. A wallet that does not add up fails the run.
void PlayBesideBareListener(benchmark::State& state, std::chrono::milliseconds pause) {
    Crowd crowd(static_cast<int>(state.range(0)));
    Server::Listener bare(0);
    bare.Start([](const Server::RawRequest& request) {
        return Server::RawReply{.body = request.method == "PATCH" ? R"({"user":{}})" : R"({"wallet":{}})"};
    });
    Json connection = Json::Parse(Files::Read(crowd.server.ConnectionFile()).value());
    connection["backend_url"] = bare.Address();
    Files::Write(crowd.folder / "bare.json", connection.Dump());
    std::vector<OutsideClient> bareClients;
    for (int player = 0; player < state.range(0); ++player) bareClients.emplace_back(crowd.folder / "bare.json");

    const std::chrono::seconds time(state.range(1));
    std::vector<int> bought(crowd.players.size(), 0);
    std::vector<int> ignored(crowd.players.size(), 0);
    Tally tally;
    Tally bareTally;
    std::chrono::nanoseconds running{};
    for (auto _ : state) {
        const auto runningBefore = crowd.server.RunningThreadTime();
        Play(crowd.players, crowd.photos, time, bought, tally, static_cast<int>(Step::Count), pause);
        running = crowd.server.RunningThreadTime() - runningBefore;
        // The bare listener answers a purchase, a rename and a wallet.
        Play(bareClients, crowd.photos, time, ignored, bareTally, 3, pause);
    }
    tally.Print("The server");
    // The library gives the machine's load as the run began; with this beside it, a note has both ends.
    std::string load = "unknown";
    std::getline(std::ifstream("/proc/loadavg"), load);
    fmt::print(stderr, "Load average at the end: {}\n", load);
    const std::vector<float>& waits = tally.waits;
    const std::vector<float>& bareWaits = bareTally.waits;

    state.counters["requests_per_s"] = static_cast<double>(waits.size()) / static_cast<double>(time.count());
    state.counters["p50_ms"] = Percentile(waits, 0.5);
    state.counters["p99_ms"] = Percentile(waits, 0.99);
    state.counters["max_ms"] = Percentile(waits, 1.0);
    state.counters["entries_per_s"] = static_cast<double>(tally.entries) / static_cast<double>(time.count());
    state.counters["refused"] = tally.Refused();
    state.counters["bare_requests_per_s"] = static_cast<double>(bareWaits.size()) / static_cast<double>(time.count());
    state.counters["bare_p99_ms"] = Percentile(bareWaits, 0.99);
    state.counters["p99_over_bare"] = Percentile(waits, 0.99) / std::max(Percentile(bareWaits, 0.99), 1e-3);
    // What a request costs the thread that runs them all, by its processor time: a figure that the machine's load
    // changes little.
    state.counters["running_ms_per_request"] =
        std::chrono::duration<double, std::milli>(running).count() / std::max<double>(1.0, waits.size());
    const int wrongWallets = crowd.WrongWallets(bought);
    const int errors = tally.errors + bareTally.errors + bareTally.Refused();
    if (errors > 0 || wrongWallets > 0) {
        state.SkipWithError(fmt::format("{} requests failed and {} wallets are wrong", errors, wrongWallets).c_str());
    }
}
// Players who never pause: each sends some fifty requests a second, as many as fifty players who play at their pace
// send together, and a seventh of them logins with every table.
void ManyPlayers(benchmark::State& state) {
    PlayBesideBareListener(state, {});
}
BENCHMARK(ManyPlayers)
    ->Args({50, 10})
    ->Args({50, 60})
    ->Args({1, 5})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// Players at the pace of the game's own client, which sends the game server a request about once a second at most
// while its player hurries from screen to screen: the play scripts, whose taps come faster than a player's, send it
// one every one and a half to two seconds. The mix is that of ManyPlayers, a login with every table for each seven
// requests, where the game logs in once a session and is sent the tables only when it lacks them.
void PacedPlayers(benchmark::State& state) {
    PlayBesideBareListener(state, std::chrono::seconds(1));
}
BENCHMARK(PacedPlayers)->Args({50, 60})->Args({500, 60})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

double Megabytes(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    return error ? 0.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// A soak, run by hand: the players of ManyPlayers for as long as asked, and then the size of the database and of its
// log, as the load ends and after a few quiet seconds, and the most that the two held together meanwhile, looked at
// ten times a second. Arguments are the players and the seconds.
void DatabaseUnderLoad(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    std::vector<int> bought(crowd.players.size(), 0);
    Tally tally;
    const auto database = crowd.folder / "server.sqlite";
    const auto log = crowd.folder / "server.sqlite-wal";
    double most = 0;
    double mostLog = 0;
    for (auto _ : state) {
        std::jthread watch([&](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
                most = std::max(most, Megabytes(database) + Megabytes(log));
                mostLog = std::max(mostLog, Megabytes(log));
            }
        });
        Play(crowd.players, crowd.photos, std::chrono::seconds(state.range(1)), bought, tally);
    }
    tally.Print("The server");
    state.counters["requests"] = static_cast<double>(tally.waits.size());
    state.counters["p99_ms"] = Percentile(tally.waits, 0.99);
    state.counters["entries"] = tally.entries;
    state.counters["refused"] = tally.Refused();
    state.counters["database_mb"] = Megabytes(database);
    state.counters["log_mb"] = Megabytes(log);
    state.counters["most_mb"] = most;
    state.counters["most_log_mb"] = mostLog;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    state.counters["quiet_database_mb"] = Megabytes(database);
    state.counters["quiet_log_mb"] = Megabytes(log);
    const int wrongWallets = crowd.WrongWallets(bought);
    if (tally.errors > 0 || wrongWallets > 0) {
        state.SkipWithError(
            fmt::format("{} requests failed and {} wallets are wrong", tally.errors.load(), wrongWallets).c_str());
    }
}
BENCHMARK(DatabaseUnderLoad)->Args({50, 600})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// What one request costs the frames of the main thread: only the calls that a frame makes are timed.
void FrameCostOfARequest(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    const std::string url = fmt::format("http://127.0.0.1:{}/event/v1/current", server.Port());
    for (auto _ : state) {
        const auto transfer = Http::Send({.method = "POST", .url = url, .body = "{}"});
        for (Http::Poll(); !transfer->IsDone(); Http::Poll()) {
            state.PauseTiming();
            Http::WaitForActivity(0.01f);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(FrameCostOfARequest)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A queue of five pairs to vote on, each photo made up afresh, beside a profile change.
void VoteQueue(benchmark::State& state) {
    const Files::TemporaryFolder folder;
    const Server::LocalServer server({.dataDir = folder.GetPath()});
    OutsideClient player = LoggedInPlayer(server);
    int errors = 0;
    for (auto _ : state) errors += !player.Game("GET", "app/v1/events/vote_queue").Contains("voting_queue");
    if (errors > 0) state.SkipWithError("A request failed");
}
BENCHMARK(VoteQueue)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
