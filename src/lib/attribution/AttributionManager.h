#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/base/Event.h"
#include "lib/analytics/AnalyticEvent.h"
#include "lib/core/Singleton.h"

namespace Ombrel::AttributionCore {

/// How the game reaches the attribution service: the app's key there, and the service's own debug logging.
struct AttributionConfig : Asset {
    static void Describe(Type<AttributionConfig>& type);

    std::string DevKey;
    bool EnableDebugLogging = false;
};

/// Receives the attribution service's answers and hands them to the manager.
class AttributionCallbacks : public Component {
public:
    void onConversionDataSuccess(const std::string& data);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& data);
    void onAppOpenAttributionFailure(const std::string& error);

private:
    void OnCreate() override;
};

/// Starts the attribution service once a run and keeps what it says of the install: the campaign, media source and ad
/// set that brought the player, which every analytics event that asks for the common values carries.
class AttributionManager : public Core::Singleton<AttributionManager>, public Analytics::ICommonSegmentationProvider {
public:
    /// Starts the service, when it has a configuration, and asks for the conversion data.
    void Init();

    void NotifyReceivedConversionData(const std::string& data);
    void NotifyReceivedConversionDataWithError(const std::string& error);
    void NotifyAppOpenedAttribution(const std::string& data);
    void NotifyAppOpenedAttributionFailure(const std::string& error);

    void AttachCommonSegmentationParams(Analytics::AnalyticEvent& analyticEvent) override;

    const std::string& ConversionDataRaw() const { return m_conversionDataRaw; }
    const std::optional<std::map<std::string, std::string>>& ConversionData() const { return m_conversionData; }
    bool HasConversionData() const { return m_conversionData.has_value(); }
    const std::string& ConversionError() const { return m_conversionError; }
    const std::string& AttributionLink() const { return m_attributionLink; }
    const std::string& AttributionError() const { return m_attributionError; }
    std::string DeviceID() const;

    ::Event<std::string> ReceivedConversionData, ReceivedConversionDataWithError, AppOpenedAttribution,
        AppOpenedAttributionFailure;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;

    std::string m_conversionDataRaw, m_conversionError, m_attributionLink, m_attributionError;
    std::optional<std::map<std::string, std::string>> m_conversionData;
    bool m_registered = false;
};

}  // namespace Ombrel::AttributionCore
