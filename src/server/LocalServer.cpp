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
    RawReply Answer(const RawRequest& request) {
        const std::scoped_lock oneAtATime(m_mutex);
        const bool isForGame = request.target.starts_with(GameServer::PathPrefix);
        const std::int64_t now = m_options.clock() + m_clockOffset;
        try {
            return isForGame ? m_gameServer->Answer(request, now) : m_backEnd->Answer(request, now);
        } catch (const std::exception& error) {
            Console::Error(fmt::format("Server: {} {} failed: {}", request.method, request.Path(), error.what()));
            return isForGame ? GameServer::ErrorReply(Refusal(GameError::InternalError, "Internal error"), 500)
                             : BackEnd::ErrorReply(BackEndError::InternalError, "Internal error", 500);
        }
    }

    Options m_options;
    std::atomic<std::int64_t> m_clockOffset = 0;
    std::mutex m_mutex;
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
