#include "server/LocalServer.h"

#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "server/backend/BackEnd.h"
#include "server/frame/Connection.h"
#include "server/frame/Listener.h"
#include "server/game/GameServer.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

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

// Takes its waiters in the order in which they came, so that no request waits behind every later one: a plain mutex
// lets the thread that has just let go take it again at once.
class FairMutex {
public:
    void lock() {
        std::unique_lock guard(m_guard);
        if (!m_held && m_waiters.empty()) {
            m_held = true;
            return;
        }
        std::condition_variable turn;
        m_waiters.push_back(&turn);
        turn.wait(guard, [&] { return !m_held && m_waiters.front() == &turn; });
        m_waiters.pop_front();
        m_held = true;
    }

    void unlock() {
        const std::scoped_lock guard(m_guard);
        m_held = false;
        if (!m_waiters.empty()) m_waiters.front()->notify_one();
    }

private:
    std::mutex m_guard;
    std::deque<std::condition_variable*> m_waiters;
    bool m_held = false;
};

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
        m_backEnd.emplace(
            m_database, *m_sessions, connection,
            BackEndSettings::Load(m_options.dataDir / "backend.json", m_gameServer->SagaAchievements(VELMORA_VERSION)));
        schema.Commit();

        m_listener.Start([this](const RawRequest& request) { return Answer(request); });
        connection.Save(ConnectionFile());
    }

    int Port() const { return m_listener.Port(); }
    std::filesystem::path ConnectionFile() const { return m_options.dataDir / "connection.json"; }
    void AdvanceClock(std::int64_t seconds) { m_clockOffset += seconds; }

private:
    // The requests that queue up while one is handled join its batch: they run one at a time, each in a transaction
    // of its own, but share one commit and one flush. None is answered before its batch is on the disk.
    RawReply Answer(const RawRequest& request) {
        ++m_queued;
        std::unique_lock lock(m_mutex);
        --m_queued;
        if (!m_batch) {
            m_database.BeginBatch();
            m_batch = std::make_shared<Batch>();
        }
        const std::shared_ptr<Batch> batch = m_batch;
        RawReply reply = Handle(request);
        if (m_queued > 0 && ++batch->size < MaxBatch) {
            m_batchDone.wait(lock, [&batch] { return batch->done; });
        } else {
            EndBatch(*batch);
            m_batchDone.notify_all();
        }
        lock.unlock();
        if (!batch->kept) return InternalError(request);
        m_database.WaitUntilOnDisk(batch->written);
        return reply;
    }

    struct Batch {
        int size = 0;
        bool done = false;
        bool kept = false;
        std::int64_t written = 0;
    };

    void EndBatch(Batch& batch) {
        try {
            batch.kept = m_database.CommitBatch();
        } catch (const std::exception& error) {
            Console::Error(
                fmt::format("Server: a batch of {} requests could not be kept: {}", batch.size + 1, error.what()));
        }
        batch.written = m_database.PublishWrites();
        batch.done = true;
        m_batch.reset();
    }

    RawReply Handle(const RawRequest& request) {
        const std::int64_t now = m_options.clock() + m_clockOffset;
        try {
            return IsForGame(request) ? m_gameServer->Answer(request, now) : m_backEnd->Answer(request, now);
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

    static constexpr int MaxBatch = 64;

    Options m_options;
    std::atomic<std::int64_t> m_clockOffset = 0;
    FairMutex m_mutex;
    std::condition_variable_any m_batchDone;
    std::shared_ptr<Batch> m_batch;
    /// Requests waiting for the mutex.
    std::atomic<int> m_queued = 0;
    /// Two servers on one database would refuse each other's players.
    Files::FolderLock m_lock;
    Database m_database;
    std::optional<Sessions> m_sessions;
    std::optional<BackEnd> m_backEnd;
    std::optional<GameServer> m_gameServer;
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

}  // namespace Server
