/*
 * Registers the addresses and keys of the back end and the game server, read from a JSON
 * connection file. When the caller gives no file, the constructor starts a local server and takes
 * the file which that server names. UseConnectionFile registers the two configurations only after
 * every field has passed its check, so a refused file leaves the registered ones as they were.
 */
#include "game/gameserver/ServerLink.h"

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "game/gameserver/VOSKServerConfig.h"
#include "lib/backend/core/Transport.h"
#include "lib/core/config/ConfigManager.h"
#include "server/LocalServer.h"

namespace VOSK::Online {

namespace {

// Reads a connection file once and hands out its fields checked. A getter throws rather than
// return a value that fails its check, and the error names the file, the key and the problem, but
// not the value.
class ConnectionFile {
public:
    explicit ConnectionFile(std::filesystem::path file) : m_file(std::move(file)) {
        const std::optional<std::string> text = Files::Read(m_file);
        if (!text) throw std::runtime_error(Format("Cannot read {0}", m_file));
        m_fields = Json::Parse(*text);
    }

    std::string Text(std::string_view key) const {
        if (m_fields[key].StringOr().empty()) Refuse(key, "is missing");
        return m_fields[key].AsString();
    }

    // Goes through Text, so an empty field is reported as missing before any decoding. The text
    // "0aff" becomes a string of two bytes, 0x0a and 0xff.
    std::string Bytes(std::string_view key) const {
        const std::optional<std::string> bytes = Crypto::FromHex(Text(key));
        if (!bytes) Refuse(key, "is not hexadecimal");
        return *bytes;
    }

    std::string Address(std::string_view key) const {
        std::string url = Text(key);
        if (!Ombrel::Transport::IsSafeAddress(url)) Refuse(key, "must use HTTPS, unless the server is on this machine");
        // One trailing slash is dropped, so that an address ending in "/api/" comes out ending in
        // "/api".
        if (url.ends_with('/')) url.pop_back();
        return url;
    }

    [[noreturn]] void Refuse(std::string_view key, std::string_view problem) const {
        throw std::runtime_error(Format("{0}: \"{1}\" {2}", m_file, key, problem));
    }

private:
    std::filesystem::path m_file;
    Json m_fields;
};

}  // namespace

ServerLink::ServerLink(const std::optional<std::filesystem::path>& connectionFile, bool allowAdmin,
                       std::optional<std::uint64_t> seed, bool quietNewPlayers, std::string consentUserActionType,
                       Registration registration)
    : m_connectionFile(connectionFile.value_or("")),
      m_allowAdmin(allowAdmin),
      m_seed(seed),
      m_quietNewPlayers(quietNewPlayers),
      m_consentUserActionType(std::move(consentUserActionType)) {
    // Starting the server fills in m_connectionFile, which is still empty in this case, so it
    // comes before Use.
    if (!connectionFile) StartLocalServer();
    if (registration == Registration::Now) Use();
}

// Defined here, where LocalServer is a complete type, as deleting it through its owning pointer
// requires.
ServerLink::~ServerLink() = default;

void ServerLink::StopLocalServer() {
    m_localServer = nullptr;
}

void ServerLink::StartLocalServer() {
    if (m_localServer) return;
    m_localServer = std::make_unique<Server::LocalServer>(Server::Options{
        .dataDir = Files::DataFolder() / "server",
        .port = m_port,
        .admin = m_allowAdmin,
        .clock = [] { return DateTime::UtcNow().ToUnixSeconds(); },
        .seed = m_seed,
        .quietNewPlayers = m_quietNewPlayers,
        .consentUserActionType = m_consentUserActionType,
    });
    // The port that the server reports is kept, so a start after StopLocalServer asks for the same
    // one again.
    m_port = m_localServer->Port();
    m_connectionFile = m_localServer->ConnectionFile();
}

void ServerLink::UseConnectionFile(const std::filesystem::path& file) {
    const ConnectionFile fields(file);

    const auto backEnd = std::make_shared<Ombrel::Solvane::ConnectionConfig>();
    backEnd->SetAssetName(file.filename().string());
    backEnd->ServerURL = fields.Address("backend_url");
    backEnd->AppKey = fields.Text("app_key");
    backEnd->AppSecretBytes = fields.Bytes("backend_secret");
    backEnd->ControlBytes = fields.Bytes("backend_constant");

    const auto game = std::make_shared<VOSKServerConfig>();
    game->SetAssetName(file.filename().string());
    game->VoskServerURL = fields.Address("game_url");
    game->AppSecretBytes = fields.Bytes("game_secret");
    game->ControlBytes = fields.Bytes("game_constant");
    // Address has removed a trailing slash, so one is added for the search. A SignedFrom that ends
    // in a slash then still matches an address that stops right there.
    if ((game->VoskServerURL + "/").find(VOSKServerConfig::SignedFrom) == std::string::npos) {
        fields.Refuse("game_url", Format("must hold {0}", VOSKServerConfig::SignedFrom));
    }

    // In this order: the game server's is a ConnectionConfig too, and a search finds the first.
    Ombrel::Core::ConfigManager::Instance()->SetConfig(backEnd);
    Ombrel::Core::ConfigManager::Instance()->SetConfig(game);
}

}  // namespace VOSK::Online
