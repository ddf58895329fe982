#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "lib/backend/core/OnlineService.h"
#include "lib/core/platform/NetworkState.h"

namespace Ombrel::Solvane::Services {

/// The server's clock, which is the "now" of every game rule: the device's time plus the offset last measured. It is
/// measured again when the app resumes and when the network returns.
class TimeService : public OnlineService {
public:
    /// Ordered from least to most trusted.
    enum class Reliability { NoTime, TimeUnreliableDisconnected, TimeUnreliableLostFocus, TimeReliable };

    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    /// Without `force`, does nothing while the time is reliable.
    void Synchronise(bool force);

    /// The raw forms are whole seconds since 1970.
    DateTime ComputedCurrentServerTime() const;
    std::int64_t ComputedCurrentServerTimeRaw() const;
    DateTime LastServerTime() const;
    std::int64_t LastServerTimeRaw() const { return m_lastServerTime; }
    TimeSpan LocalToServerOffset() const { return TimeSpan(m_offset * TimeSpan::TicksPerSecond); }
    std::int64_t LocalToServerOffsetRaw() const { return m_offset; }
    Reliability ServerTimeReliability() const { return m_reliability; }

    /// Takes `utc` as the server's time now, as a reply to the time request does. Returns how many seconds that moved
    /// the offset.
    std::int64_t AdoptServerTime(std::int64_t utc);

    /// After every attempt: whether it worked, and the server's time (0 if not).
    Event<bool, std::int64_t> Synchronised;

private:
    Task<> RequestTime();
    void OnSyncCompleted(const Response& response);
    void OnApplicationPause(bool paused);
    void OnNetworkStateChanged(Core::NetworkState::Status state);
    void TrustAtMost(Reliability reliability);

    std::int64_t m_lastServerTime = 0;
    std::int64_t m_offset = 0;
    Reliability m_reliability = Reliability::NoTime;
};

}  // namespace Ombrel::Solvane::Services
