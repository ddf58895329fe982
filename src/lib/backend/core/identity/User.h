#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Json;

namespace Ombrel::Solvane {

/// The names of the login providers.
namespace AuthType {
inline constexpr const char* Guid = "guid";
inline constexpr const char* Facebook = "facebook";
inline constexpr const char* Google = "google";
inline constexpr const char* AppleGameCentre = "apple_game_centre";
inline constexpr const char* Netflix = "netflix";
inline constexpr const char* Anonymous = Guid;
}  // namespace AuthType

namespace Constants {
inline constexpr const char* SolvanePlatform = "android";
}

/// A player's identity at one login provider.
struct UserAuthService {
    /// False without the keys "type" and "id". A value that is not text reads as empty.
    bool LoadFromDictionary(const Json& dataTree);

    std::string Type;
    std::string ID;
    std::string Token;
};

/// A player as the back end knows them.
class User {
public:
    User() = default;
    /// A user of whom nothing is known but how to log in.
    User(std::string type, std::string id, std::string token);

    /// False when the record is malformed, which changes nothing, or has no primary provider. Keeps the session.
    bool Load(const Json& dataTree);

    const std::vector<UserAuthService>& AllAuthServices() const { return m_authServices; }
    /// The provider to log in with, or null.
    const UserAuthService* PrimaryAuthService() const { return m_primary ? &m_authServices[*m_primary] : nullptr; }
    bool HasAuthService(std::string_view typeName) const;
    bool IsAuthenticated() const { return !SessionID.empty(); }
    bool IsAnonymous() const { return m_primary && PrimaryAuthService()->Type == AuthType::Anonymous; }

    std::int64_t SolvaneID = 0;
    std::string Alias;
    std::string Name;
    std::string SessionID;
    bool HasApp = false;

private:
    std::vector<UserAuthService> m_authServices;
    std::optional<std::size_t> m_primary;
};

}  // namespace Ombrel::Solvane
