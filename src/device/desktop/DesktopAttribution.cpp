#include <cstdlib>

#include "device/IAnalyticsService.h"
#include "device/IAttributionService.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"

namespace Device {
namespace {

/// Nothing leaves the machine: events become JSON lines of the "attribution" analytics file, and the conversion data
/// is canned, that of an organic install, answered on the frame after it was asked for. `VELMORA_CONVERSION_DATA`
/// replaces it with other JSON text, or with "silent" never answers.
class DesktopAttribution final : public IAttributionService {
public:
    static constexpr std::string_view Organic =
        R"({"af_status": "Organic", "media_source": "organic", "campaign": "None", "is_first_launch": true})";

    void SetDebugLogging(bool enabled) override {
        Console::Info(std::string("Attribution debug logging ") + (enabled ? "on" : "off"));
    }
    void Init(std::string_view devKey, std::string_view appId) override {
        Console::Info("Attribution service for " + std::string(appId) + (devKey.empty() ? ", without a key" : ""));
    }
    void Start() override { m_started = true; }
    void RequestConversionData() override { m_asked = true; }

    void SendEvent(std::string name, std::vector<std::pair<std::string, std::string>> values) override {
        IAnalyticsService::CustomEvent event{.name = std::move(name), .values = {}};
        for (auto& [key, value] : values) event.AddAttribute(std::move(key), std::move(value));
        IAnalyticsService::Open("attribution")->Record(std::move(event));
    }

    std::string DeviceId() const override { return m_started ? "desktop-attribution-id" : ""; }

    void Tick() {
        if (!m_asked || !m_started) return;
        m_asked = false;
        const char* canned = std::getenv("VELMORA_CONVERSION_DATA");
        if (canned && std::string_view(canned) == "silent") return;
        ConversionDataSucceeded.Raise(canned ? std::string(canned) : std::string(Organic));
    }

private:
    bool m_started = false, m_asked = false;
};

Resettable<DesktopAttribution> s_attribution;

void TickAttribution() {
    s_attribution->Tick();
}

const FrameHook s_hook(FramePhase::Update, TickAttribution);

}  // namespace

IAttributionService& IAttributionService::Current() {
    return *s_attribution;
}

}  // namespace Device
