#include "lib/backend/core/identity/User.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane {

bool UserAuthService::LoadFromDictionary(const Json& dataTree) {
    if (!dataTree.Contains("type") || !dataTree.Contains("id")) return false;
    Type = dataTree["type"].StringOr();
    ID = dataTree["id"].StringOr();
    Token = dataTree["token"].StringOr();
    return true;
}

User::User(std::string type, std::string id, std::string token)
    : m_authServices{{std::move(type), std::move(id), std::move(token)}}, m_primary(0) {}

bool User::Load(const Json& dataTree) {
    const auto id = Read<std::int64_t>(dataTree, "id");
    if (!id || !dataTree["name"].IsString() || !dataTree["alias"].IsString()) return false;

    std::vector<UserAuthService> services;
    std::optional<std::size_t> primary;
    for (const Json& service : dataTree["services"].Elements()) {
        if (!service.IsObject()) continue;
        // The key alone marks it, whatever its value.
        if (service.Contains("primary")) primary = services.size();
        if (!services.emplace_back().LoadFromDictionary(service)) return false;
    }

    SolvaneID = *id;
    Name = dataTree["name"].AsString();
    Alias = dataTree["alias"].AsString();
    HasApp = dataTree["hasapp"].BoolOr(false);
    m_authServices = std::move(services);
    m_primary = primary;
    return m_primary.has_value();
}

bool User::HasAuthService(std::string_view typeName) const {
    return std::ranges::find(m_authServices, typeName, &UserAuthService::Type) != m_authServices.end();
}

}  // namespace Ombrel::Solvane
