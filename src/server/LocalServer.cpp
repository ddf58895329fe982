#include "server/LocalServer.h"

#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "server/backend/BackEnd.h"
#include "server/frame/Connection.h"
#include "server/frame/Listener.h"
#include "server/game/GameServer.h"

#include <fmt/format.h>
#include <pthread.h>
#include <time.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Server {

namespace {

std::int64_t SystemTime() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Options Prepared(Options options) {
    if (std::filesystem::create_directories(options.dataDir)) {
        std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all);
    }
    if (!options.clock) {
        options.clock = SystemTime;
    }
    return options;
}

}  // namespace

class LocalServer::Running {
public:
    explicit Running(Options options)
        : m_options(Prepared(std::move(options))),
          m_lock(m_options.dataDir,
                 fmt::format("Another server is already running on {}.", m_options.dataDir.string())),
          m_database(m_options.dataDir / "server.sqlite"),
          m_listener(m_options.port) {
        Connection connection = Connection::LoadOrGenerate(ConnectionFile());
        connection.backEndUrl = m_listener.Address();
        connection.gameUrl = m_listener.Address() + "/vosk";
        connection.appVersion = VELMORA_VERSION;

        // One flush for all the tables of a first start.
        Transaction schema(m_database);
        m_sessions.emplace(m_database);
        m_gameServer.emplace(m_database, *m_sessions, connection, m_options);
        BackEndSettings settings =
            BackEndSettings::Load(m_options.dataDir / "backend.json", m_gameServer->SagaAchievements(VELMORA_VERSION));
        if (!m_options.consentUserActionType.empty()) {
            settings.consentUserActionType = m_options.consentUserActionType;
        }
        m_backEnd.emplace(m_database, *m_sessions, connection, std::move(settings));
        schema.Commit();

        for (std::jthread& screener : m_screeners) {
            screener = std::jthread([this](const std::stop_token& stop) { ScreenArrivals(stop); });
        }
        for (std::jthread& reader : m_readers) {
            reader = std::jthread([this](const std::stop_token& stop) { ReadAhead(stop); });
        }
        m_handler = std::jthread([this](const std::stop_token& stop) { HandleBatches(stop); });
        m_flusher = std::jthread([this](const std::stop_token& stop) { FlushBatches(stop); });
        m_database.CheckpointElsewhere([this] {
            {
                const std::scoped_lock lock(m_mutex);
                m_checkpointDue = true;
            }
            m_logGrown.notify_one();
        });
        m_checkpointer = std::jthread([this](const std::stop_token& stop) { CopyLog(stop); });
        m_listener.StartAsync(
            [this](RawRequest request, Listener::Respond respond) { Receive(std::move(request), std::move(respond)); });
        connection.Save(ConnectionFile());
    }

    int Port() const { return m_listener.Port(); }
    std::filesystem::path ConnectionFile() const { return m_options.dataDir / "connection.json"; }
    void AdvanceClock(std::int64_t seconds) { m_clockOffset += seconds; }
    std::chrono::nanoseconds RunningThreadTime() const { return std::chrono::nanoseconds(m_runningThreadTime.load()); }
    int RequestsInHand() const { return m_inHand; }

private:
    /// A request that has arrived whole, with the way back to its client.
    struct Pending {
        RawRequest request;
        Listener::Respond respond;
        GameServer::Screened screened = {};
        RawReply reply = {};
        /// Counted among its session's requests for the running thread, until it is answered.
        bool entered = false;
        /// Of its session's requests that had entered when it went to be read.
        std::uint64_t enteredBefore = 0;
    };

    /// A session's requests on their way through the server, while it has any.
    struct Traffic {
        int running = 0;
        int reading = 0;
        std::uint64_t entered = 0;
    };

    struct Batch {
        std::vector<Pending> requests;
        std::int64_t written = 0;
    };

    void Receive(RawRequest request, Listener::Respond respond) {
        ++m_inHand;
        {
            const std::scoped_lock lock(m_mutex);
            m_arriving.push_back({std::move(request), std::move(respond)});
        }
        m_toScreen.notify_one();
        m_arrived.notify_one();
    }

    /// Waits for the queue's first request. False once the server stops.
    bool Take(std::deque<Pending>& queue, std::condition_variable_any& signal, const std::stop_token& stop,
              Pending& pending) {
        std::unique_lock lock(m_mutex);
        if (!signal.wait(lock, stop, [&queue] { return !queue.empty(); })) return false;
        pending = std::move(queue.front());
        queue.pop_front();
        return true;
    }

    // What a request needs no database for, its signature above all, is worked out on threads of their own, so that
    // the one thread that runs requests does only what it alone can. That thread screens a request itself only when
    // it has nothing else to do.
    void ScreenArrivals(const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "server-screen");
        for (Pending pending; Take(m_arriving, m_toScreen, stop, pending);) {
            Screen(pending);
            bool toRead = false;
            {
                const std::scoped_lock lock(m_mutex);
                toRead = MayReadAhead(pending);
                if (toRead) {
                    Traffic& traffic = m_traffic[pending.screened.sessionHash];
                    ++traffic.reading;
                    pending.enteredBefore = traffic.entered;
                    m_reading.push_back(std::move(pending));
                } else {
                    Enter(pending);
                    m_waiting.push_back(std::move(pending));
                }
            }
            (toRead ? m_toRead : m_arrived).notify_one();
        }
    }

    // Only a read whose session has nothing before it on the running thread: a player's changes that were sent
    // before it are answered, and so on the disk, before it is read. One that comes after it is not there yet, so the
    // read is made again if one has entered meanwhile.
    bool MayReadAhead(const Pending& pending) const {
        if (!IsForGame(pending.request) || pending.screened.refusal || !GameServer::MayPrepare(pending.request)) {
            return false;
        }
        const auto traffic = m_traffic.find(pending.screened.sessionHash);
        return traffic == m_traffic.end() || traffic->second.running == 0;
    }

    /// With the mutex held.
    void Enter(Pending& pending) {
        if (!IsForGame(pending.request) || pending.entered) return;
        Traffic& traffic = m_traffic[pending.screened.sessionHash];
        ++traffic.running;
        ++traffic.entered;
        pending.entered = true;
    }

    // The request no longer counts as its session's before the reply goes: its changes are on the disk, and the
    // player's next request, which may follow the reply at once, may be read ahead of the running thread.
    void Answer(Pending& pending, RawReply reply) {
        if (pending.entered) {
            const std::scoped_lock lock(m_mutex);
            const auto traffic = m_traffic.find(pending.screened.sessionHash);
            if (--traffic->second.running == 0 && traffic->second.reading == 0) m_traffic.erase(traffic);
        }
        pending.respond(std::move(reply));
        --m_inHand;
    }

    // The costliest reads are made here, on connections of their own, while the running thread serves the rest. A read
    // made is kept only if none of its player's requests has entered since it began, so none of them is waiting: the
    // running thread takes it before the others that wait, as all that is left of it there is a look at its session
    // and nonce, and it has already waited for its read.
    void ReadAhead(const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "server-read");
        Database database(m_options.dataDir / "server.sqlite");
        database.OnlyRead();
        for (Pending pending; Take(m_reading, m_toRead, stop, pending);) {
            std::optional<RawReply> prepared =
                m_gameServer->Prepare(database, pending.request, pending.screened, m_options.clock() + m_clockOffset);
            {
                const std::scoped_lock lock(m_mutex);
                Traffic& traffic = m_traffic[pending.screened.sessionHash];
                --traffic.reading;
                const bool kept = prepared && traffic.entered == pending.enteredBefore;
                if (kept) pending.screened.prepared = std::move(prepared);
                Enter(pending);
                (kept ? m_prepared : m_waiting).push_back(std::move(pending));
            }
            m_arrived.notify_one();
        }
    }

    void Screen(Pending& pending) {
        if (!IsForGame(pending.request)) return;
        try {
            pending.screened = m_gameServer->Screen(pending.request);
        } catch (const std::exception& error) {
            Console::Error(fmt::format("Server: {} {} could not be checked: {}", pending.request.method,
                                       pending.request.Path(), error.what()));
            pending.screened.refusal = Refusal(GameError::InternalError, "Internal error");
        }
    }

    // One thread handles every request, in batches: a batch takes the requests that are waiting and those that arrive
    // while it runs, for a millisecond at most. Each request has a transaction of its own, but the batch shares one
    // commit, and is flushed to the disk by another thread while the next batch is handled. No request waits for
    // another thread in between, and none is answered before its batch is on the disk.
    void HandleBatches(const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "server-run");
        for (;;) {
            Batch batch;
            {
                std::unique_lock lock(m_mutex);
                if (!m_arrived.wait(lock, stop, [this] {
                        return !m_prepared.empty() || !m_waiting.empty() || !m_arriving.empty();
                    })) {
                    return;
                }
            }
            const auto end = std::chrono::steady_clock::now() + MaxBatchTime;
            bool kept = false;
            try {
                m_database.BeginBatch();
                // Requests that arrive while the batch runs join it until its time is up. After a full disk or an I/O
                // error the batch is gone, and the requests that it has not reached wait for the next.
                while (m_database.IsInBatch()) {
                    bool screened = true;
                    {
                        const std::scoped_lock lock(m_mutex);
                        std::deque<Pending>& queue = !m_prepared.empty()  ? m_prepared
                                                     : !m_waiting.empty() ? m_waiting
                                                                          : m_arriving;
                        if (queue.empty()) break;
                        screened = &queue != &m_arriving;
                        batch.requests.push_back(std::move(queue.front()));
                        queue.pop_front();
                    }
                    Pending& pending = batch.requests.back();
                    if (!screened) {
                        Screen(pending);
                        const std::scoped_lock lock(m_mutex);
                        Enter(pending);
                    }
                    pending.reply = Handle(pending);
                    if (std::chrono::steady_clock::now() >= end) break;
                }
                kept = m_database.CommitBatch();
            } catch (const std::exception& error) {
                Console::Error(fmt::format("Server: a batch of {} requests could not be kept: {}",
                                           batch.requests.size(), error.what()));
            }
            if (!kept) {
                for (Pending& pending : batch.requests) pending.reply = InternalError(pending.request);
            }
            batch.written = m_database.PublishWrites();
            {
                const std::scoped_lock lock(m_mutex);
                // A batch of reads behind nothing unflushed is answered at once.
                if (!m_flushes.empty() || !m_database.IsOnDisk(batch.written)) {
                    m_flushes.push_back(std::move(batch));
                    batch.requests.clear();
                }
            }
            for (Pending& pending : batch.requests) Answer(pending, std::move(pending.reply));
            m_handled.notify_one();
            timespec time{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
            m_runningThreadTime = static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
        }
    }

    void FlushBatches(const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "server-flush");
        for (;;) {
            std::vector<Batch> batches;
            {
                std::unique_lock lock(m_mutex);
                if (!m_handled.wait(lock, stop, [this] { return !m_flushes.empty(); })) return;
                batches.swap(m_flushes);
            }
            bool flushed = true;
            try {
                m_database.WaitUntilOnDisk(batches.back().written);
            } catch (const std::exception& error) {
                Console::Error(fmt::format("Server: the database could not be flushed: {}", error.what()));
                flushed = false;
            }
            for (Batch& batch : batches) {
                for (Pending& pending : batch.requests) {
                    Answer(pending, flushed ? std::move(pending.reply) : InternalError(pending.request));
                }
            }
        }
    }

    void CopyLog(const std::stop_token& stop) {
        pthread_setname_np(pthread_self(), "server-copy");
        // The commits that the log held when it was last emptied, or that were counted a quiet spell before.
        std::int64_t emptiedAt = 0;
        std::int64_t lastCounted = -1;
        for (;;) {
            bool due = false;
            {
                std::unique_lock lock(m_mutex);
                due = m_logGrown.wait_for(lock, stop, QuietSpell, [this] { return m_checkpointDue; });
                if (stop.stop_requested()) return;
                m_checkpointDue = false;
            }
            try {
                if (due) {
                    m_database.Checkpoint();
                    continue;
                }
                // Once nothing has been committed for a spell, the log's file is emptied, which a log that is
                // always in use is only when it starts again from its beginning.
                const std::int64_t commits = m_database.Commits();
                if (commits != emptiedAt && commits == std::exchange(lastCounted, commits) && m_database.EmptyLog())
                    emptiedAt = commits;
            } catch (const std::exception& error) {
                // The log then grows until the handling thread copies it itself.
                Console::Error(fmt::format("Server: {}", error.what()));
            }
        }
    }

    RawReply Handle(Pending& pending) {
        const RawRequest& request = pending.request;
        const std::int64_t now = m_options.clock() + m_clockOffset;
        try {
            return IsForGame(request) ? m_gameServer->Answer(request, pending.screened, now)
                                      : m_backEnd->Answer(request, now);
        } catch (const std::exception& error) {
            Console::Error(fmt::format("Server: {} {} failed: {}", request.method, request.Path(), error.what()));
            return InternalError(request);
        }
    }

    static bool IsForGame(const RawRequest& request) { return request.target.starts_with(GameServer::PathPrefix); }

    static RawReply InternalError(const RawRequest& request) {
        return IsForGame(request) ? GameServer::ErrorReply(Refusal(GameError::InternalError, "Internal error"), 500)
                                  : BackEnd::ErrorReply(BackEndError::InternalError, "Internal error", 500);
    }

    /// Long enough that a commit serves many requests, short enough that the first of them are not kept waiting.
    static constexpr std::chrono::microseconds MaxBatchTime{1000};
    /// How long the database is left without a commit before its log is emptied.
    static constexpr std::chrono::seconds QuietSpell{1};

    Options m_options;
    std::atomic<std::int64_t> m_clockOffset = 0;
    /// In nanoseconds.
    std::atomic<std::int64_t> m_runningThreadTime = 0;
    std::atomic<int> m_inHand = 0;
    std::mutex m_mutex;
    std::condition_variable_any m_toScreen;
    std::condition_variable_any m_arrived;
    std::condition_variable_any m_handled;
    std::condition_variable_any m_logGrown;
    bool m_checkpointDue = false;
    std::deque<Pending> m_arriving;
    std::deque<Pending> m_waiting;
    /// Reads made ahead, which go before those waiting.
    std::deque<Pending> m_prepared;
    std::deque<Pending> m_reading;
    std::condition_variable_any m_toRead;
    /// By the hash of the session.
    std::unordered_map<std::string, Traffic> m_traffic;
    std::vector<Batch> m_flushes;
    /// Two servers on one database would refuse each other's players.
    Files::FolderLock m_lock;
    Database m_database;
    std::optional<Sessions> m_sessions;
    std::optional<BackEnd> m_backEnd;
    std::optional<GameServer> m_gameServer;
    std::array<std::jthread, 2> m_screeners;
    std::array<std::jthread, 2> m_readers;
    std::jthread m_handler;
    std::jthread m_flusher;
    std::jthread m_checkpointer;
    /// Last, so that its threads end before anything they use.
    Listener m_listener;
};

LocalServer::LocalServer(Options options) : m_running(std::make_unique<Running>(std::move(options))) {}

LocalServer::~LocalServer() = default;

int LocalServer::Port() const {
    return m_running->Port();
}

std::filesystem::path LocalServer::ConnectionFile() const {
    return m_running->ConnectionFile();
}

void LocalServer::AdvanceClock(std::int64_t seconds) {
    m_running->AdvanceClock(seconds);
}

std::chrono::nanoseconds LocalServer::RunningThreadTime() const {
    return m_running->RunningThreadTime();
}

int LocalServer::RequestsInHand() const {
    return m_running->RequestsInHand();
}

}  // namespace Server
