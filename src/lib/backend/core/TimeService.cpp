#include "lib/backend/core/TimeService.h"

#include "lib/backend/core/DataTree.h"
#include "lib/core/platform/Application.h"

namespace Ombrel::Solvane::Services {

void TimeService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                        IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    Core::Application::ApplicationPaused().Subscribe(this, &TimeService::OnApplicationPause);
    Core::NetworkState::NetworkStateChanged().Subscribe(this, &TimeService::OnNetworkStateChanged);
}

void TimeService::Synchronise(bool force) {
    if (force || m_reliability != Reliability::TimeReliable) RequestTime();
}

DateTime TimeService::ComputedCurrentServerTime() const {
    return Helpers::EpochTimeToUTCTime(ComputedCurrentServerTimeRaw());
}

std::int64_t TimeService::ComputedCurrentServerTimeRaw() const {
    return DateTime::UtcNow().ToUnixSeconds() + m_offset;
}

DateTime TimeService::LastServerTime() const {
    return Helpers::EpochTimeToUTCTime(m_lastServerTime);
}

Task<> TimeService::RequestTime() {
    OnSyncCompleted(co_await Post("/time", {}, Options::None));
}

void TimeService::OnSyncCompleted(const Response& response) {
    const auto utc = Read<std::int64_t>(response->SuccessData(), "utc");
    if (!utc) {
        TrustAtMost(Reliability::TimeUnreliableDisconnected);
        Synchronised.Raise(false, 0);
        return;
    }
    AdoptServerTime(*utc);
}

std::int64_t TimeService::AdoptServerTime(std::int64_t utc) {
    const std::int64_t before = m_offset;
    m_lastServerTime = utc;
    m_offset = (LastServerTime() - DateTime::UtcNow()).Ticks() / TimeSpan::TicksPerSecond;
    m_reliability = Reliability::TimeReliable;
    Synchronised.Raise(true, m_lastServerTime);
    return m_offset - before;
}

// The player may have changed the device's clock while the app was away.
void TimeService::OnApplicationPause(bool paused) {
    TrustAtMost(Reliability::TimeUnreliableLostFocus);
    if (!paused) Synchronise(false);
}

void TimeService::OnNetworkStateChanged(Core::NetworkState::Status state) {
    if (state == Core::NetworkState::Status::Offline) {
        TrustAtMost(Reliability::TimeUnreliableDisconnected);
    } else {
        Synchronise(false);
    }
}

void TimeService::TrustAtMost(Reliability reliability) {
    m_reliability = std::min(m_reliability, reliability);
}

}  // namespace Ombrel::Solvane::Services
