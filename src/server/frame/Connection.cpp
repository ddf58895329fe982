/*
 * Makes, stores and reads back the keys that the servers share with their client. LoadOrGenerate
 * fills in only the keys, from the file or at random, and writes nothing; the addresses and the
 * version are left for the caller to set before Save. Until Save has run, new keys exist only in
 * memory.
 */
#include "server/frame/Connection.h"

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "server/frame/Arguments.h"

#include <stdexcept>

namespace Server {

namespace {

constexpr std::size_t KeyBytes = 16;

KeyHalves RandomHalves() {
    return {.secret = Crypto::RandomBytes(KeyBytes), .constant = Crypto::RandomBytes(KeyBytes)};
}

std::string HexField(const Arguments& fields, const std::string& key) {
    const std::optional<std::string> bytes = Crypto::FromHex(fields.Text(key));
    // An empty half is refused too, since an empty secret would give an empty signing key.
    if (!bytes || bytes->empty()) {
        throw BadArgument('"' + key + "\" must be hexadecimal");
    }
    return *bytes;
}

}  // namespace

std::string KeyHalves::SigningKey() const {
    std::string mixed(secret.size(), '\0');
    // Secret 0f f0 with constant ff gives f0 00, spelt f000. Bytes of the constant beyond the
    // secret's length are ignored.
    for (std::size_t index = 0; index < std::min(secret.size(), constant.size()); ++index) {
        mixed[index] = static_cast<char>(secret[index] ^ constant[index]);
    }
    return Crypto::ToHex(mixed);
}

Connection Connection::LoadOrGenerate(const std::filesystem::path& file) {
    Connection connection;
    if (!std::filesystem::exists(file)) {
        connection.appKey = Crypto::ToHex(Crypto::RandomBytes(KeyBytes));
        connection.backEndKey = RandomHalves();
        connection.gameKey = RandomHalves();
        return connection;
    }
    try {
        // A file that cannot be read counts as empty text, which is no JSON object, so it ends in
        // the error below rather than in new keys.
        const Arguments fields = Arguments::FromJson(Files::Read(file).value_or(""));
        connection.appKey = fields.Text("app_key");
        connection.backEndKey = {HexField(fields, "backend_secret"), HexField(fields, "backend_constant")};
        connection.gameKey = {HexField(fields, "game_secret"), HexField(fields, "game_constant")};
        return connection;
    } catch (const BadArgument& error) {
        throw std::runtime_error(file.string() + " is damaged (delete it to get new keys): " + error.what());
    }
}

void Connection::Save(const std::filesystem::path& file) const {
    // The halves are raw bytes, which need not be valid text, so they are written in hexadecimal.
    const Json fields = Json::Object{
        {"backend_url", backEndUrl},
        {"app_key", appKey},
        {"backend_secret", Crypto::ToHex(backEndKey.secret)},
        {"backend_constant", Crypto::ToHex(backEndKey.constant)},
        {"game_url", gameUrl},
        {"game_secret", Crypto::ToHex(gameKey.secret)},
        {"game_constant", Crypto::ToHex(gameKey.constant)},
        {"app_version", appVersion},
    };
    if (!Files::WriteDurably(file, fields.Dump({.formatted = true}) + "\n")) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

}  // namespace Server
