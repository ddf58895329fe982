#pragma once

#include <filesystem>
#include <string>

namespace Server {

/// The two halves from which both ends of a connection derive their HMAC key.
struct KeyHalves {
    std::string secret;
    std::string constant;

    /// The secret XOR the constant, zero beyond the constant's length, spelt in lower-case hexadecimal.
    std::string SigningKey() const;
};

/// What a client needs to reach the servers, kept in connection.json.
struct Connection {
    /// Takes the keys from the file; makes new ones when there is no file. Throws when it is damaged.
    static Connection LoadOrGenerate(const std::filesystem::path& file);
    /// Replaces the file in one step, readable by its owner only, and returns once it is on the disk.
    void Save(const std::filesystem::path& file) const;

    std::string backEndUrl;
    std::string appKey;
    KeyHalves backEndKey;
    std::string gameUrl;
    KeyHalves gameKey;
    std::string appVersion;
};

}  // namespace Server
