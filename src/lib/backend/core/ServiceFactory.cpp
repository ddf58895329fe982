#include "lib/backend/core/ServiceFactory.h"

#include "engine/base/Statics.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/core/identity/AuthService.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/services/AchievementService.h"
#include "lib/backend/services/DeviceService.h"
#include "lib/backend/services/config/RemoteConfigService.h"
#include "lib/backend/services/consent/ConsentService.h"
#include "lib/backend/services/events/LimitedTimeEventService.h"
#include "lib/backend/services/events/RewardService.h"
#include "lib/backend/services/inbox/DeprecatedMessagingServices.h"
#include "lib/backend/services/inbox/MessagingService.h"
#include "lib/backend/services/leaderboards/DeprecatedLeaderboardService.h"
#include "lib/backend/services/leaderboards/LeaderboardService.h"
#include "lib/backend/services/polls/PollService.h"
#include "lib/backend/services/storage/AWSServicesService.h"
#include "lib/backend/services/storage/BlobService.h"
#include "lib/backend/services/storage/PrivateUserStateService.h"
#include "lib/backend/services/storage/PublicUserServices.h"

namespace Ombrel::Solvane {

using namespace Services;

namespace {

template <class Service>
std::shared_ptr<OnlineService> Make() {
    return std::make_shared<Service>();
}

}  // namespace

ServiceFactory::ServiceFactory()
    : m_constructors{
          {{"User", "1.0"}, Make<UserService>},
          {{"Auth", "1.0"}, Make<Auth::AuthService>},
          {{"Time", "1.0"}, Make<TimeService>},
          {{"Achievement", "2.0"}, Make<AchievementService>},
          {{"Leaderboard", "1.0"}, Make<Deprecated::V1::LeaderboardService>},
          {{"Leaderboard", "1.1"}, Make<Deprecated::V1_1::LeaderboardService>},
          {{"Leaderboard", "2.0"}, Make<Leaderboard::LeaderboardService>},
          {{"Reward", "1.0"}, Make<RewardService>},
          {{"RemoteConfig", "1.0"}, Make<RemoteConfigService>},
          {{"PublicUserState", "1.0"}, Make<PublicUserStateService>},
          {{"PublicUserStorage", "1.0"}, Make<PublicUserStorageService>},
          {{"PrivateUserState", "1.0"}, Make<PrivateUserStateService>},
          {{"Device", "1.0"}, Make<DeviceService>},
          {{"Blob", "1.0"}, Make<BlobService>},
          {{"AWSServices", "1.0"}, Make<AWSServicesService>},
          {{"Messaging", "1.0"}, Make<Deprecated::V1::MessagingService>},
          {{"Messaging", "1.1"}, Make<Deprecated::V1_1::MessagingService>},
          {{"Messaging", "1.2"}, Make<MessagingService>},
          {{"LimitedTimeEvent", "1.0"}, Make<LimitedTimeEventService>},
          {{"Poll", "1.2"}, Make<PollService>},
          {{"Consent", "1.0"}, Make<ConsentService>},
      } {}

ServiceFactory& ServiceFactory::Instance() {
    static Resettable<ServiceFactory> instance;
    return *instance;
}

std::shared_ptr<OnlineService> ServiceFactory::ConstructService(const std::string& serviceName,
                                                                const std::string& version) const {
    const auto constructor = m_constructors.find({serviceName, version});
    return constructor == m_constructors.end() ? nullptr : constructor->second();
}

void ServiceFactory::RegisterServiceConstructor(std::string service, std::string version, Constructor constructor) {
    m_constructors[{std::move(service), std::move(version)}] = std::move(constructor);
}

}  // namespace Ombrel::Solvane
