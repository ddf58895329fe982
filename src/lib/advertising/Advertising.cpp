/*
 * Puts a single front before an ordered list of ad providers. Requests go through a few helpers
 * that either stop at the first provider with a usable answer or ask them all and merge the
 * results. Provider events are relayed to class-level events, so listeners need not know which
 * provider raised them. Those events, the consent choices and the initialised flag sit in static
 * state, apart from the component that owns the providers. Consent given early is stored there and
 * sent out by the first StartSession, ahead of the providers' own session start.
 */
#include "lib/advertising/Advertising.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "lib/advertising/LogID.h"

VELMORA_TYPE(Ombrel::Advertising::Advertising)
VELMORA_TYPE(Ombrel::Advertising::AdvertisingDebugSettings)
VELMORA_TYPE(Ombrel::Advertising::PlatformSpecificCollection_Providers)

namespace Ombrel::Advertising {
namespace {

/// What belongs to the class rather than to the component: it outlives scene changes.
struct ClassState {
    ::Event<> interstitialReady, videoReady, offerwallOpened, offerwallClosed;
    ::Event<std::string, std::string, int> rewardedVideoRewarded;
    ::Event<int, int> offerwallAdCredited;
    // Until this is set, pausing and resuming do nothing and consent choices are only stored.
    bool isInitialised = false;
    // Set by the first session start, so later ones, such as on each resume, do not send the
    // stored choices again.
    bool consentApplied = false;
    // Empty means that no choice was made, which differs from a refusal: an empty one is never
    // passed to the providers.
    std::optional<bool> userConsentedToPersonalisedAds, userSetDoNotSell;
};
Resettable<ClassState> s_state;

// Gives Providers() something to refer to while there is no component, so the helpers below simply
// loop over nothing.
const std::vector<std::shared_ptr<AdvertisingProvider>> NoProviders;

/// Asks each provider in order; stops at the first that gives what `stop` wants, else keeps the last answer.
template <class Answer, class Ask, class Stop>
Answer FirstOf(Ask ask, Stop stop) {
    // With no providers this value-initialised answer is returned: false for a bool, null for a
    // shared_ptr.
    Answer answer{};
    for (const auto& provider : Advertising::Providers()) {
        answer = ask(*provider);
        if (stop(answer)) break;
    }
    return answer;
}

// Providers after the first yes are not asked. This matters for calls that act, such as
// ShowOfferwall, where only one wall should open.
template <class Ask>
bool AnyOf(Ask ask) {
    return FirstOf<bool>(ask, [](bool answer) { return answer; });
}

template <class Ask>
void ForEach(Ask ask) {
    for (const auto& provider : Advertising::Providers()) ask(*provider);
}

// Asks every provider, even after a good answer, so each gets the chance to load its own ad. The
// merge starts from the first real answer because a default one would be SendingRequest, which
// beats all others.
template <class Ask>
CacheAdResponse Combined(Ask ask) {
    const auto& providers = Advertising::Providers();
    if (providers.empty()) return CacheAdResponse::SendingRequest;
    CacheAdResponse result = ask(*providers.front());
    for (size_t i = 1; i < providers.size(); ++i) result = Advertising::GetBestResponse(result, ask(*providers[i]));
    return result;
}

}  // namespace

void AdvertisingDebugSettings::Describe(Type<AdvertisingDebugSettings>& type) {
    using S = AdvertisingDebugSettings;
    type.Optional("enableBannersImmediately", &S::EnableBannersImmediately)
        .Optional("enableInterstitialsImmediately", &S::EnableInterstitialsImmediately)
        .Optional("enableVideosImmediately", &S::EnableVideosImmediately)
        .Optional("enableUnlimitedVideos", &S::EnableUnlimitedVideos)
        .Optional("disableBanners", &S::DisableBanners)
        .Optional("disableInterstitials", &S::DisableInterstitials)
        .Optional("disableVideos", &S::DisableVideos)
        .Optional("phoneBannerAd", &S::PhoneBannerAd)
        .Optional("tabletBannerAd", &S::TabletBannerAd)
        .Optional("phoneInterstitialAd", &S::PhoneInterstitialAd)
        .Optional("tabletInterstitialAd", &S::TabletInterstitialAd);
}

void PlatformSpecificCollection_Providers::Describe(Type<PlatformSpecificCollection_Providers>& type) {
    type.Optional("allPlatformCollections", &PlatformSpecificCollection_Providers::AllPlatformCollections);
}

void Advertising::Describe(Type<Advertising>& type) {
    type.Optional("providerCollection", &Advertising::m_providerCollection);
}

// The reference points at the component's own list, so it must not be kept across a call to
// SetProviders.
const std::vector<std::shared_ptr<AdvertisingProvider>>& Advertising::Providers() {
    return Exists() ? Instance()->m_providers : NoProviders;
}

void Advertising::SetProviders(std::vector<std::shared_ptr<AdvertisingProvider>> providers) {
    // Set even for an empty list, so OnFirstFrame does not replace a deliberate choice of no
    // providers with the configured ones.
    m_providersGiven = true;
    // Providers are shared and may live on elsewhere, so dropping them from the list is not enough
    // to stop them relaying events here.
    for (const auto& provider : m_providers) {
        provider->InterstitialReady().Unsubscribe(this);
        provider->VideoReady().Unsubscribe(this);
        provider->RewardedVideoRewarded().Unsubscribe(this);
        provider->OfferwallOpened().Unsubscribe(this);
        provider->OfferwallClosed().Unsubscribe(this);
        provider->OfferwallAdCredited().Unsubscribe(this);
    }
    m_providers.clear();
    for (auto& provider : providers) {
        // Null entries are left out here, which is why the loops over the list can dereference
        // each provider unchecked.
        if (!provider) continue;
        // Subscribing has to come before the move below, which leaves this pointer empty.
        Subscribe(*provider);
        m_providers.push_back(std::move(provider));
    }
}

// Falls back to the current platform's configured providers, unless SetProviders was called
// earlier. Without a collection the list is empty.
void Advertising::OnFirstFrame() {
    if (m_providersGiven) return;
    SetProviders(m_providerCollection ? m_providerCollection->GetCurrentPlatformEntries()
                                      : std::vector<std::shared_ptr<AdvertisingProvider>>());
    Log::Info(LogID::ADVERTISING, "Platform is {0}, num providers = {1}",
              EnumName(Core::PlatformUtility::GetActivePlatform()), m_providers.size());
}

// Each handler raises the matching class-level event. The component serves as the subscription
// key, which SetProviders uses to remove the handlers again.
void Advertising::Subscribe(AdvertisingProvider& provider) {
    provider.InterstitialReady().Subscribe(this, [] { InterstitialReady().Raise(); });
    provider.VideoReady().Subscribe(this, [] { VideoReady().Raise(); });
    provider.OfferwallOpened().Subscribe(this, [] { OfferwallOpened().Raise(); });
    provider.OfferwallClosed().Subscribe(this, [] { OfferwallClosed().Raise(); });
    provider.OfferwallAdCredited().Subscribe(
        this, [](int credits, int totalCredits) { OfferwallAdCredited().Raise(credits, totalCredits); });
    provider.RewardedVideoRewarded().Subscribe(
        this, [](const std::string& placement, const std::string& reward, int amount) {
            // With nobody listening, the reward is neither logged nor passed on.
            if (!RewardedVideoRewarded().HasSubscribers()) return;
            Log::Info(LogID::ADVERTISING, "Advertising: Reward Generated - Placement {0}, Reward {1}, Count {2}",
                      placement, reward, amount);
            RewardedVideoRewarded().Raise(placement, reward, amount);
        });
}

void Advertising::OnPause(bool paused) {
    if (!IsInitialised()) return;
    // Going to the background ends the providers' sessions and coming back starts them.
    paused ? EndSession() : StartSession();
}

void Advertising::StartSession() {
    ClassState& state = *s_state;
    if (!state.consentApplied) {
        // Choices given before the ads were started reach the providers ahead of their own session start.
        if (state.userConsentedToPersonalisedAds) {
            ForEach([&](AdvertisingProvider& p) {
                p.SetConsentedToPersonalisedAds(*state.userConsentedToPersonalisedAds);
            });
        }
        if (state.userSetDoNotSell) {
            ForEach([&](AdvertisingProvider& p) { p.SetDoNotSell(*state.userSetDoNotSell); });
        }
        state.consentApplied = true;
    }
    ForEach([](AdvertisingProvider& p) { p.StartSession(); });
}

void Advertising::EndSession() {
    ForEach([](AdvertisingProvider& p) { p.EndSession(); });
}

void Advertising::SetUserId(const std::string& userId) {
    ForEach([&](AdvertisingProvider& p) { p.SetUserId(userId); });
}

void Advertising::SetConsentedToPersonalisedAds(bool consented) {
    // Stored whether or not the ads are running: before initialisation StartSession delivers it,
    // afterwards it also goes to the providers right away.
    s_state->userConsentedToPersonalisedAds = consented;
    if (Exists() && IsInitialised())
        ForEach([&](AdvertisingProvider& p) { p.SetConsentedToPersonalisedAds(consented); });
}

void Advertising::SetDoNotSell(bool doNotSell) {
    s_state->userSetDoNotSell = doNotSell;
    if (Exists() && IsInitialised()) ForEach([&](AdvertisingProvider& p) { p.SetDoNotSell(doNotSell); });
}

std::shared_ptr<Banner> Advertising::LoadBanner(Banner::AdPosition position, Banner::AdSize size,
                                                const std::string& placementId) {
    return FirstOf<std::shared_ptr<Banner>>(
        [&](AdvertisingProvider& p) { return p.LoadBanner(position, size, placementId); },
        [](const auto& banner) { return banner != nullptr; });
}

std::shared_ptr<Banner> Advertising::GetExistingBanner() {
    return FirstOf<std::shared_ptr<Banner>>([](AdvertisingProvider& p) { return p.GetExistingBanner(); },
                                            [](const auto& banner) { return banner != nullptr; });
}

CacheAdResponse Advertising::CacheInterstitial(const std::string& placementId) {
    return Combined([&](AdvertisingProvider& p) { return p.CacheInterstitial(placementId); });
}

CacheAdResponse Advertising::CacheVideo(const std::string& placementId) {
    return Combined([&](AdvertisingProvider& p) { return p.CacheVideo(placementId); });
}

// Prefers the first ad that is Ready, but otherwise returns the last provider's answer. If the
// first has an ad still Loading and the second returns null, the result is null; if they are the
// other way round, it is the loading ad. Callers must check both the pointer and its state.
std::shared_ptr<Interstitial> Advertising::GetInterstitial(const std::string& placementId) {
    return FirstOf<std::shared_ptr<Interstitial>>(
        [&](AdvertisingProvider& p) { return p.GetInterstitial(placementId); },
        [](const auto& ad) { return ad && ad->State() == Interstitial::AdState::Ready; });
}

// Follows the same rule as GetInterstitial, so the video returned may be null or not yet Ready.
std::shared_ptr<Video> Advertising::GetVideo(const std::string& placementId) {
    return FirstOf<std::shared_ptr<Video>>([&](AdvertisingProvider& p) { return p.GetVideo(placementId); },
                                           [](const auto& ad) { return ad && ad->State() == Video::AdState::Ready; });
}

bool Advertising::IsInterstitialReady(const std::string& placementId) {
    return AnyOf([&](AdvertisingProvider& p) { return p.IsInterstitialReady(placementId); });
}

bool Advertising::IsVideoAvailable(const std::string& placementId) {
    return AnyOf([&](AdvertisingProvider& p) { return p.IsVideoAvailable(placementId); });
}

bool Advertising::ShowOfferwall(const std::string& placementId) {
    return AnyOf([&](AdvertisingProvider& p) { return p.ShowOfferwall(placementId); });
}

bool Advertising::IsOfferwallAvailable() {
    return AnyOf([](AdvertisingProvider& p) { return p.IsOfferwallAvailable(); });
}

bool Advertising::CanRequestVideos() {
    bool any = false;
    // The call stands on the left of the || so that every provider is asked, even once one has
    // said yes.
    ForEach([&](AdvertisingProvider& p) { any = p.CanRequestVideos() || any; });
    return any;
}

void Advertising::LoadOfferCredits() {
    ForEach([](AdvertisingProvider& p) { p.LoadOfferCredits(); });
}

// Ranks the answers SendingRequest, AdAlreadyCached, RequestStillInProgress, NotSupported, which
// is not the enum's numeric order. For example, RequestStillInProgress (1) with AdAlreadyCached
// (2) gives AdAlreadyCached, and either of them with SendingRequest (0) gives SendingRequest. The
// order of the two arguments makes no difference.
CacheAdResponse Advertising::GetBestResponse(CacheAdResponse response1, CacheAdResponse response2) {
    using enum CacheAdResponse;
    if (response1 == response2) return response1;
    if (response1 == SendingRequest || response2 == SendingRequest) return SendingRequest;
    if (response1 == AdAlreadyCached || response2 == AdAlreadyCached) return AdAlreadyCached;
    if (response1 == RequestStillInProgress || response2 == RequestStillInProgress) return RequestStillInProgress;
    // The four named values cannot get here: two NotSupported are caught as equal, and every other
    // pair holds one of the answers tested above.
    Log::Error(LogID::ADVERTISING,
               "Advertising.GetBestResponse(). Unexpected combination of responses. response1: {0} - response2: {1}",
               EnumName(response1), EnumName(response2));
    return NotSupported;
}

bool Advertising::IsInitialised() {
    return s_state->isInitialised;
}

// Only raises the flag; it neither starts a session nor sends stored consent, which is left to
// StartSession.
void Advertising::SetInitialised() {
    s_state->isInitialised = true;
}

bool Advertising::ConsentApplied() {
    return s_state->consentApplied;
}

std::optional<bool> Advertising::UserConsentedToPersonalisedAds() {
    return s_state->userConsentedToPersonalisedAds;
}

std::optional<bool> Advertising::UserSetDoNotSell() {
    return s_state->userSetDoNotSell;
}

::Event<>& Advertising::InterstitialReady() {
    // Reached without the component, so listeners can subscribe before it exists.
    return s_state->interstitialReady;
}
::Event<>& Advertising::VideoReady() {
    return s_state->videoReady;
}
::Event<std::string, std::string, int>& Advertising::RewardedVideoRewarded() {
    return s_state->rewardedVideoRewarded;
}
::Event<>& Advertising::OfferwallOpened() {
    return s_state->offerwallOpened;
}
::Event<>& Advertising::OfferwallClosed() {
    return s_state->offerwallClosed;
}
::Event<int, int>& Advertising::OfferwallAdCredited() {
    return s_state->offerwallAdCredited;
}

}  // namespace Ombrel::Advertising
