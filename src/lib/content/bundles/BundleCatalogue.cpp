#include "lib/content/bundles/BundleCatalogue.h"

#include <algorithm>

#include "engine/base/Json.h"
#include "engine/base/Strings.h"

namespace Ombrel::AssetBundles {
namespace {

uint32_t ReadCrc(const Json& value) {
    return static_cast<uint32_t>(value.LongOr(0));
}

}  // namespace

std::optional<BundleCatalogue> BundleCatalogue::FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    if (!json["bundles"].IsArray()) return std::nullopt;
    BundleCatalogue catalogue{
        json["manifestHash"].StringOr(), ReadCrc(json["manifestCRC"]), {}, json["largestInMemory"].LongOr(0)};
    for (const auto& bundle : json["bundles"].AsArray()) {
        catalogue.AssetBundles.push_back({bundle["name"].StringOr(),
                                          static_cast<BundleDistributionMethod>(bundle["distribution"].IntOr(0)),
                                          bundle["inMemory"].BoolOr(false), ReadCrc(bundle["crc"])});
    }
    return catalogue;
}

std::string BundleCatalogue::ToJson() const {
    Json::Array bundles;
    for (const auto& bundle : AssetBundles) {
        bundles.push_back(Json::Object{{"name", bundle.AssetBundleName},
                                       {"distribution", EnumValue(bundle.DistributionMethod)},
                                       {"inMemory", bundle.LoadInMemory},
                                       {"crc", bundle.CRC}});
    }
    const Json json = Json::Object{{"manifestHash", ManifestHash},
                                   {"manifestCRC", ManifestCRC},
                                   {"largestInMemory", LargestInMemoryAssetBundle},
                                   {"bundles", bundles}};
    return json.Dump();
}

const AssetBundleInfo* BundleCatalogue::Find(std::string_view name) const {
    const auto bundle = std::ranges::find(AssetBundles, name, &AssetBundleInfo::AssetBundleName);
    return bundle == AssetBundles.end() ? nullptr : &*bundle;
}

ManagerDefinition ManagerDefinition::FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    return {Strings::ToLower(json["m_hash"].StringOr()), ReadCrc(json["CRC"]), json["URL"].StringOr()};
}

std::string ManagerDefinition::ToJson() const {
    return Json(Json::Object{{"URL", URL}, {"CRC", CRC}, {"m_hash", Hash}}).Dump();
}

std::string GetAssetPackNameForBundle(std::string_view assetBundleName) {
    return Strings::Replace(Strings::Replace(assetBundleName, ".", "_"), "-", "_");
}

}  // namespace Ombrel::AssetBundles
