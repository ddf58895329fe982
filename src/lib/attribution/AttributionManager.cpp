/*
 * Brings the attribution service's answers into the game's analytics. The callbacks component
 * subscribes to the service's events and passes each answer to the manager, which stores it and
 * then raises an event of its own. The manager starts the service in its first frame, provided
 * there is a configuration, and registers as a segmentation provider so that analytics events can
 * be given the stored campaign values.
 */
#include "lib/attribution/AttributionManager.h"

#include "device/IAttributionService.h"
#include "engine/assets/Type.h"
#include "engine/base/Json.h"
#include "lib/analytics/Analytics.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/logging/Log.h"
#include "lib/core/platform/Parameters.h"

VELMORA_TYPE(Ombrel::AttributionCore::AttributionConfig)
VELMORA_TYPE(Ombrel::AttributionCore::AttributionCallbacks)
VELMORA_TYPE(Ombrel::AttributionCore::AttributionManager)

namespace Ombrel::AttributionCore {
namespace {

inline constexpr LogCategory ATTRIBUTION{"Attribution"};

/// The service's own names for the publisher site and the ad set, beside the plain ones.
constexpr std::string_view PublisherField = "af_siteid";
constexpr std::string_view PrefixedAdSetIdField = "af_adset_id";
constexpr std::string_view PrefixedAdSetField = "af_adset";

}  // namespace

void AttributionConfig::Describe(Type<AttributionConfig>& type) {
    type.Optional("DevKey", &AttributionConfig::DevKey)
        .Optional("EnableDebugLogging", &AttributionConfig::EnableDebugLogging);
}

// Subscribing happens at creation, while the manager asks for the data only in its first frame, so
// the answer finds a listener if this component exists by then.
void AttributionCallbacks::OnCreate() {
    auto& service = Device::IAttributionService::Current();
    service.ConversionDataSucceeded.Subscribe(this, &AttributionCallbacks::onConversionDataSuccess);
    service.ConversionDataFailed.Subscribe(this, &AttributionCallbacks::onConversionDataFail);
    service.AppOpenAttributed.Subscribe(this, &AttributionCallbacks::onAppOpenAttribution);
    service.AppOpenAttributionFailed.Subscribe(this, &AttributionCallbacks::onAppOpenAttributionFailure);
}

void AttributionCallbacks::onConversionDataSuccess(const std::string& data) {
    Log::Info(ATTRIBUTION, "didReceiveConversionData - {0}", data);
    AttributionManager::Instance()->NotifyReceivedConversionData(data);
}

void AttributionCallbacks::onConversionDataFail(const std::string& error) {
    Log::Info(ATTRIBUTION, "didReceiveConversionDataWithError - {0}", error);
    AttributionManager::Instance()->NotifyReceivedConversionDataWithError(error);
}

void AttributionCallbacks::onAppOpenAttribution(const std::string& data) {
    AttributionManager::Instance()->NotifyAppOpenedAttribution(data);
}

void AttributionCallbacks::onAppOpenAttributionFailure(const std::string& error) {
    AttributionManager::Instance()->NotifyAppOpenedAttributionFailure(error);
}

void AttributionManager::OnFirstFrame() {
    Init();
}

void AttributionManager::OnDestroy() {
    // The registration was made with `this`, so it is withdrawn before the base class finishes the
    // teardown. Without a configuration there was none to withdraw.
    if (m_registered) Analytics::Analytics::RemoveSegmentationProvider(this);
    BaseSingleton::OnDestroy();
}

// Drops earlier conversion data before looking for the configuration, so it is gone even when the
// service is not started. A further call initialises and starts the service again and repeats the
// request; the stored errors and link are kept.
void AttributionManager::Init() {
    m_conversionDataRaw.clear();
    m_conversionData.reset();
    const auto config = Core::ConfigManager::Instance()->GetConfig<AttributionConfig>();
    if (!config) {
        Log::Warning(
            ATTRIBUTION,
            "There is no AttributionConfig in the configuration manager: the attribution service will not work");
        // Leaving here also skips a first registration, so until some later call finds a
        // configuration this manager adds nothing to analytics events, not even the "Unknown"
        // values.
        return;
    }
    auto& service = Device::IAttributionService::Current();
    service.SetDebugLogging(config->EnableDebugLogging);
    Log::Info(ATTRIBUTION, "Attribution debug logging {0}", config->EnableDebugLogging);
    service.Init(config->DevKey, Core::Parameters::BundleIdentifier());
    service.Start();
    service.RequestConversionData();
    // The flag keeps a repeated `Init` from registering the same provider twice.
    if (!m_registered) {
        Analytics::Analytics::RegisterSegmentationProvider(this);
        m_registered = true;
    }
}

void AttributionManager::NotifyReceivedConversionData(const std::string& data) {
    Log::Info(ATTRIBUTION, "NotifyReceivedConversionData called, data = " + data);
    m_conversionDataRaw = data;
    // Emptied before parsing, so that data which is not a JSON object leaves no fields instead of
    // those of an earlier answer. The raw text is kept either way.
    m_conversionData.reset();
    if (const Json parsed = Json::Parse(data); parsed.IsObject()) {
        auto& fields = m_conversionData.emplace();
        for (const auto& [key, value] : parsed.Members()) fields[key] = value.ToString();
    }
    // Raised last, so that a subscriber that reads the manager's fields already sees the new data.
    // It is given the raw text, whether or not that was an object.
    if (ReceivedConversionData.HasSubscribers()) ReceivedConversionData.Raise(data);
}

// Only the error is replaced: conversion data from an earlier success stays and is still attached
// to events.
void AttributionManager::NotifyReceivedConversionDataWithError(const std::string& error) {
    Log::Error(ATTRIBUTION, "NotifyReceivedConversionDataWithError called, data = " + error);
    m_conversionError = error;
    if (ReceivedConversionDataWithError.HasSubscribers()) ReceivedConversionDataWithError.Raise(error);
}

void AttributionManager::NotifyAppOpenedAttribution(const std::string& data) {
    m_attributionLink = data;
    if (AppOpenedAttribution.HasSubscribers()) AppOpenedAttribution.Raise(data);
}

void AttributionManager::NotifyAppOpenedAttributionFailure(const std::string& error) {
    m_attributionError = error;
    if (AppOpenedAttributionFailure.HasSubscribers()) AppOpenedAttributionFailure.Raise(error);
}

std::string AttributionManager::DeviceID() const {
    return Device::IAttributionService::Current().DeviceId();
}

void AttributionManager::AttachCommonSegmentationParams(Analytics::AnalyticEvent& analyticEvent) {
    // Unlike the campaign values, which get a placeholder, the identifier is left out altogether
    // when the service has none.
    if (const std::string id = DeviceID(); !id.empty()) analyticEvent.Add("AttributionID", id);
    // "Unknown" means that no usable data has arrived, while "None" below means that data arrived
    // without the field. An empty object counts as data and gives "None" throughout.
    if (!m_conversionData) {
        Log::Info(ATTRIBUTION, "HasConversionData is null, sending unknown values in all categories");
        for (const char* name : {"AdNetworkPublisherID", "AdCampaign", "MediaSource", "AdSetID", "AdSetName"})
            analyticEvent.Add(name, "Unknown");
        return;
    }
    const auto field = [this](std::string_view name) {
        const auto found = m_conversionData->find(std::string(name));
        return found == m_conversionData->end() ? std::string("None") : found->second;
    };
    // Prefers the prefixed field and falls back to the plain one when the first is absent or
    // literally "None". With only {"adset_id": 7} in the data, AdSetID becomes "7" and AdSetName
    // "None".
    const auto either = [&](std::string_view prefixed, std::string_view plain) {
        const std::string value = field(prefixed);
        return value == "None" ? field(plain) : value;
    };
    analyticEvent.Add("MediaSource", field("media_source"));
    analyticEvent.Add("AdNetworkPublisherID", field(PublisherField));
    analyticEvent.Add("AdCampaign", field("campaign"));
    analyticEvent.Add("AdSetID", either(PrefixedAdSetIdField, "adset_id"));
    analyticEvent.Add("AdSetName", either(PrefixedAdSetField, "adset"));
}

}  // namespace Ombrel::AttributionCore
