#include "game/balancing/table/BalancingDataBaseData.h"

#include "game/balancing/table/Version.h"
#include "lib/backend/core/Helpers.h"

void BalancingDataBaseData::Load(const Json& row) {
    const Json& version = row["min_client_version"];
    const auto packed = Ombrel::Solvane::Helpers::ToNumber<int>(version);
    MinClientVersion = packed ? Version::UnpackText(*packed) : version.StringOr(DEFAULT_MIN_CLIENT_VERSION);
    ABVersion = row["version"].StringOr(DEFAULT_AB_VERSION);

    auto columns = Columns::Reading(row);
    Describe(columns);
    AfterLoad(row);
}

Json BalancingDataBaseData::ToDict() const {
    Json row = Json::Object();
    auto columns = Columns::Writing(row);
    // One description serves both directions. Writing changes no field.
    const_cast<BalancingDataBaseData*>(this)->Describe(columns);
    return row;
}

Json BalancingDataBaseData::GetDict() const {
    Json row = ToDict();
    row["min_client_version"] =
        Version::PackText(MinClientVersion.empty() ? DEFAULT_MIN_CLIENT_VERSION : MinClientVersion);
    row["version"] = ABVersion.empty() ? DEFAULT_AB_VERSION : ABVersion;
    return row;
}

std::strong_ordering BalancingDataBaseData::VersionCompare(const BalancingDataBaseData& other) const {
    return SortKey().Versions(*this) <=> SortKey().Versions(other);
}

SortKey BalancingDataBaseData::GetSortKey() const {
    SortKey key;
    Order(key);
    return key;
}
