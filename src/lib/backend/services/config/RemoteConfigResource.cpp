#include "lib/backend/services/config/RemoteConfigResource.h"

#include "engine/base/Enum.h"
#include "engine/base/Format.h"
#include "engine/net/Http.h"
#include "lib/backend/services/config/WWWDownloader.h"

namespace Ombrel::Solvane::Services {

VELMORA_ENUM(RemoteConfigResource::ResourceState, NotInitialised, LoadedOffline, LoadedOnline)

namespace {

bool IsSameContent(const std::optional<PayloadDescription>& a, const std::optional<PayloadDescription>& b) {
    return a && b && a->Hash == b->Hash && a->CRC == b->CRC;
}

}  // namespace

bool RemoteConfigResource::LoadFromDataTree(const Json& dataTree, bool online) {
    if (!dataTree["resource_version"].IsString() || !dataTree["resource_name"].IsString()) return false;
    Version = dataTree["resource_version"].AsString();
    Name = dataTree["resource_name"].AsString();
    State = online ? ResourceState::LoadedOnline : ResourceState::LoadedOffline;

    if (dataTree["key_values"].IsObject()) ResourceData.clear();
    for (const auto& [key, value] : dataTree["key_values"].Members()) {
        if (value.IsString()) ResourceData[key] = value.AsString();
    }

    auto description = Services::PayloadDescription::CreateFromDataTree(dataTree["payload"]);
    if (!IsSameContent(description, PayloadDescription)) {
        PayloadDescription = std::move(description);
        Payload = nullptr;
    }
    return true;
}

Json RemoteConfigResource::ToDataTree() const {
    Json::Object values;
    for (const auto& [key, value] : ResourceData) values.Set(key, value);
    Json::Object tree{{"resource_name", Name}, {"resource_version", Version}, {"key_values", std::move(values)}};
    if (PayloadDescription) tree.Set("payload", PayloadDescription->ToDataTree());
    return tree;
}

std::string RemoteConfigResource::ToString() const {
    return Format("[RemoteConfigResource: Name={0}, Version={1}, State={2}, ResourceData={3}, PayloadDescription={4}]",
                  Name, Version, EnumName(State), ToDataTree().At("key_values"), PayloadDescription);
}

std::string RemoteConfigResource::GetResourceValue(const std::string& key, std::string defaultSetting) const {
    const auto value = ResourceData.find(key);
    return value == ResourceData.end() ? std::move(defaultSetting) : value->second;
}

Task<> RemoteConfigResource::DownloadPayload(bool force) {
    if (!force && (!PayloadDescription || PayloadLoadedState() == PayloadState::Downloaded)) co_return;
    const Services::PayloadDescription wanted = PayloadDescription.value();
    auto download = co_await WWWDownloader::DownloadPayload(wanted);
    // A newer reply may have named another payload in the meantime.
    if (IsSameContent(wanted, PayloadDescription)) Payload = std::move(download);
}

RemoteConfigResource::PayloadState RemoteConfigResource::PayloadLoadedState() const {
    if (!PayloadDescription) return PayloadState::None;
    if (!Payload) return PayloadState::Pending;
    return Payload->result == HttpResponse::Result::Success ? PayloadState::Downloaded : PayloadState::Error;
}

}  // namespace Ombrel::Solvane::Services
