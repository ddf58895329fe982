#include "lib/backend/services/PayloadDescription.h"

#include "lib/backend/core/Helpers.h"
#include "lib/backend/core/LogID.h"

namespace Ombrel::Solvane::Services {

std::optional<PayloadDescription> PayloadDescription::CreateFromDataTree(const Json& dataTree) {
    using Helpers::TryGetTypedValue;
    if (!dataTree.IsObject()) return std::nullopt;
    Log::Verbose(LogID::SOLVANE, dataTree.Dump());

    PayloadDescription payload;
    std::int64_t crc = 0;
    const bool isWhole =
        TryGetTypedValue(dataTree, "guid", payload.GUID) && TryGetTypedValue(dataTree, "id", payload.ID) &&
        TryGetTypedValue(dataTree, "url", payload.URL) && TryGetTypedValue(dataTree, "hash", payload.Hash) &&
        TryGetTypedValue(dataTree, "alias", payload.Alias) && TryGetTypedValue(dataTree, "crc", crc) &&
        TryGetTypedValue(dataTree, "version", payload.Version);
    if (!isWhole) return std::nullopt;
    payload.CRC = static_cast<std::uint32_t>(crc);
    return payload;
}

Json PayloadDescription::ToDataTree() const {
    return Json::Object{{"guid", GUID},   {"id", ID},   {"url", URL},        {"hash", Hash},
                        {"alias", Alias}, {"crc", CRC}, {"version", Version}};
}

std::string PayloadDescription::ToString() const {
    return Format("[PayloadDescription: GUID={0}, Alias={1}, URL={2}, Hash={3}, ID={4}]", GUID, Alias, URL, Hash, ID);
}

}  // namespace Ombrel::Solvane::Services
