/*
 * Connects the advertising library to the device's ad mediation service for rewarded videos,
 * interstitials, banners and the offerwall. Requests go down to the service, and its events come
 * back to handlers that move the state of the objects handed out earlier, which is where their
 * holders see the outcome. Videos are kept by placement name, while there is one interstitial and
 * one banner at a time. The handlers are subscribed once, before the service is started. The
 * start-up task at the end brings up ad quality first and advertising after it.
 */
#include "game/marketing/advertising/MediationAdProvider.h"

#include <algorithm>
#include <cctype>

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "game/marketing/advertising/AdvertisingManager.h"

VELMORA_TYPE(MediationAdProvider)

using Ombrel::Advertising::Advertising;
using Ombrel::Advertising::Banner;
using Ombrel::Advertising::CacheAdResponse;
using Ombrel::Advertising::Interstitial;
using Ombrel::Advertising::Video;
using AdInfo = Device::IAdMediation::AdInfo;

namespace {

namespace LogIDs {
inline constexpr LogCategory MEDIATION{"Mediation"};
inline constexpr LogCategory MEDIATION_INIT{"MediationInit"};
}  // namespace LogIDs

std::string OrNull(const std::string& text) {
    return text.empty() ? "null" : text;
}

std::string NetworkOf(const std::optional<AdInfo>& info) {
    return info ? OrNull(info->adNetwork) : "null";
}

struct InitState {
    MediationInit::InitState state = MediationInit::InitState::None;
};
Resettable<InitState> s_init;

}  // namespace

// Compares upper-cased characters, so "Store" and "STORE" are neither less than the other and
// count as one key. Taking the characters as unsigned matters: toupper() is undefined for negative
// values other than EOF.
bool OrdinalIgnoreCase::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::lexicographical_compare(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) < std::toupper(y); });
}

// Finished is never stored by the video handlers here; it follows from a closed video whose reward
// is decided. Close and reward may thus come in either order: a video closed first reads Shown,
// and turns to Finished once the reward is recorded.
Video::AdState MediationVideo::State() const {
    const AdState stored = StoredState();
    return stored == AdState::Shown && RewardUserState != RewardState::Undetermined ? AdState::Finished : stored;
}

bool MediationVideo::Show() {
    // Only a Ready video can be shown, so a second call on the same object returns false.
    if (State() != AdState::Ready) return false;
    // Set before the service is called, because OnClosed() and OnShowFailed() find the video by
    // its Showing state.
    SetState(AdState::Showing);
    m_provider->ShowVideo(*this);
    return true;
}

MediationInterstitial::MediationInterstitial(std::string placementId) {
    PlacementId = std::move(placementId);
    SetState(AdState::Ready);
}

bool MediationInterstitial::Show() {
    if (State() != AdState::Ready) return false;
    Device::IAdMediation::Current().ShowInterstitial(PlacementId);
    SetState(AdState::Showing);
    return true;
}

// LoadBanner() looks sizes up with at(), which throws for a missing key, so a new size needs an
// entry here before it can be loaded.
const std::map<Banner::AdSize, Device::IAdMediation::BannerSize> MediationBanner::Sizes{
    {AdSize::Size_320x50, Device::IAdMediation::BannerSize::Standard},
    {AdSize::Size_320x90, Device::IAdMediation::BannerSize::Large},
    {AdSize::Size_300x250, Device::IAdMediation::BannerSize::Rectangle}};

// The banner starts out Loading because the provider makes it just before it asks the service for
// the ad. `m_owner` is a plain pointer, so the provider must still be alive when Destroy() is
// called.
MediationBanner::MediationBanner(AdPosition position, AdSize size, MediationAdProvider& owner)
    : Banner(position, size), m_owner(&owner) {
    State = AdState::Loading;
}

void MediationBanner::SetLoaded() {
    // Must come before the pending destroy below: while the state is Loading,
    // DestroyCurrentBanner() would only put the destroy off again.
    State = AdState::Showing;
    InvokeShown();
    if (DestroyPending) Destroy();
}

void MediationBanner::SetLoadFailed(const Device::IAdMediation::Error& error) {
    State = AdState::Invalid;
    Error = error.description;
    InvokeFailedToShow();
}

void MediationBanner::SetDestroyed() {
    State = AdState::Invalid;
    InvokeDestroyed();
}

void MediationBanner::Show() {
    Log::Error(LogIDs::MEDIATION, "Banners can only be loaded and destroyed");
}

void MediationBanner::Hide() {
    Log::Error(LogIDs::MEDIATION, "Banners can only be loaded and destroyed");
}

// The provider does the work, since it holds the current banner and has to let go of it; it calls
// SetDestroyed() in turn, unless the banner is still loading.
void MediationBanner::Destroy() {
    m_owner->DestroyCurrentBanner();
}

void MediationAdProvider::Describe(Type<MediationAdProvider>& type) {
    type.Optional("appKey", &MediationAdProvider::m_appKey)
        .Optional("adQualityAppKey", &MediationAdProvider::m_adQualityAppKey)
        .Optional("adFormatsToInitialise", &MediationAdProvider::m_adFormatsToInitialise);
}

void MediationAdProvider::StartSession() {
    Log::Verbose(LogIDs::MEDIATION, "StartSession");
    // Does its work in the first session only; later sessions just lift the pause that
    // EndSession() has set.
    InitialiseIfNecessary();
    Device::IAdMediation::Current().SetPaused(false);
}

void MediationAdProvider::EndSession() {
    Log::Verbose(LogIDs::MEDIATION, "EndSession");
    Device::IAdMediation::Current().SetPaused(true);
}

std::string MediationAdProvider::GetVersion() const {
    return Device::IAdMediation::Current().PluginVersion();
}

void MediationAdProvider::SetUserId(const std::string& userId) {
    Log::Verbose(LogIDs::MEDIATION, "SetUserId " + userId);
    Device::IAdMediation::Current().SetDynamicUserId(userId);
}

void MediationAdProvider::SetConsentedToPersonalisedAds(bool consented) {
    Log::Verbose(LogIDs::MEDIATION, "SetConsentedToPersonalisedAds {0}", consented);
    Device::IAdMediation::Current().SetConsent(consented);
}

void MediationAdProvider::SetDoNotSell(bool doNotSell) {
    Log::Verbose(LogIDs::MEDIATION, "SetDoNotSell {0}", doNotSell);
    Device::IAdMediation::Current().SetMetaData("do_not_sell", doNotSell ? "true" : "false");
}

void MediationAdProvider::InitialiseIfNecessary() {
    if (m_initialised) return;
    // Set before the work, so each handler is subscribed once however many sessions start.
    m_initialised = true;
    auto& service = Device::IAdMediation::Current();
    std::vector<std::string> units;
    for (const AdUnit unit : m_adFormatsToInitialise) {
        const auto name = m_adUnitMappings.find(unit);
        // Formats without a mapping are left out, and two formats that map to the same name give a
        // single unit.
        if (name != m_adUnitMappings.end() && std::ranges::find(units, name->second) == units.end())
            units.push_back(name->second);
    }
    // The handlers are in place before Start() at the end, so an event raised while the service
    // starts is not missed.
    service.RewardedVideoAvailabilityChanged.Subscribe(this, &MediationAdProvider::OnAvailabilityChanged);
    service.RewardedVideoShowFailed.Subscribe(this, &MediationAdProvider::OnShowFailed);
    service.RewardedVideoRewarded.Subscribe(this, &MediationAdProvider::OnRewarded);
    service.RewardedVideoClosed.Subscribe(this, &MediationAdProvider::OnClosed);
    service.ImpressionDataReady.Subscribe(this, &MediationAdProvider::OnImpression);

    service.InterstitialReady.Subscribe(this, &MediationAdProvider::OnInterstitialReady);
    service.InterstitialLoadFailed.Subscribe(this, &MediationAdProvider::OnInterstitialLoadFailed);
    service.InterstitialOpened.Subscribe(this, &MediationAdProvider::OnInterstitialOpened);
    service.InterstitialShowSucceeded.Subscribe(this, &MediationAdProvider::OnInterstitialShowSucceeded);
    service.InterstitialShowFailed.Subscribe(this, &MediationAdProvider::OnInterstitialShowFailed);
    service.InterstitialClosed.Subscribe(this, &MediationAdProvider::OnInterstitialClosed);
    service.InterstitialClicked.Subscribe(this, &MediationAdProvider::OnInterstitialClicked);
    service.BannerLoaded.Subscribe(this, &MediationAdProvider::OnBannerLoaded);
    service.BannerLoadFailed.Subscribe(this, &MediationAdProvider::OnBannerLoadFailed);
    service.BannerClicked.Subscribe(this, &MediationAdProvider::OnBannerClicked);

    service.OfferwallCredited.Subscribe(this, &MediationAdProvider::OnOfferwallCredited);
    service.OfferwallAvailabilityChanged.Subscribe(this, &MediationAdProvider::OnOfferwallAvailabilityChanged);
    service.OfferwallClosed.Subscribe(this, &MediationAdProvider::OnOfferwallClosed);
    service.OfferwallOpened.Subscribe(this, &MediationAdProvider::OnOfferwallOpened);
    service.OfferwallShowFailed.Subscribe(this, &MediationAdProvider::OnOfferwallShowFailed);
    if (std::ranges::find(m_adFormatsToInitialise, AdUnit::OfferWall) != m_adFormatsToInitialise.end())
        service.SetClientSideOfferwallCallbacks(true);
    service.Start(m_appKey, units);
}

// Availability is one flag for all placements, and only the cap is asked per placement. Until the
// service has reported for the first time, the flag is empty and counts as not available.
bool MediationAdProvider::IsVideoAvailable(const std::string& placementId) {
    return m_videoAvailable.value_or(false) &&
           !Device::IAdMediation::Current().IsRewardedVideoPlacementCapped(placementId);
}

// Nothing is requested here. A capped placement also gets RequestStillInProgress, even while a
// video is available.
CacheAdResponse MediationAdProvider::CacheVideo(const std::string& placementId) {
    // The service loads videos by itself.
    return IsVideoAvailable(placementId) ? CacheAdResponse::AdAlreadyCached : CacheAdResponse::RequestStillInProgress;
}

// Looks a placement up in `m_placements` and asks the service only for ids not seen before. The
// result is empty while no video is available, or when neither the id nor the permitted fallback
// is known to the service.
MediationAdProvider::PlacementRecord MediationAdProvider::GetPlacement(const std::string& placementId,
                                                                       bool allowFallback) {
    // Nothing is looked up before videos are available, so no empty answer from that time ends up
    // in the map.
    if (!m_videoAvailable.value_or(false)) return std::nullopt;
    const auto fetch = [&](const std::string& id, const char* line) {
        auto found = m_placements.find(id);
        if (found == m_placements.end()) {
            // An empty answer is stored too, so an id unknown to the service is asked for once and
            // not on each call.
            found = m_placements.emplace(id, Device::IAdMediation::Current().GetRewardedVideoPlacement(id)).first;
            Log::Verbose(LogIDs::MEDIATION, line, id, found->second ? found->second->name : "null");
        }
        return found->second;
    };
    PlacementRecord placement = fetch(placementId, "GetPlacement create {0}:[{1}]");
    if (!placement && allowFallback && placementId != DEFAULT_PLACEMENT) {
        placement = fetch(DEFAULT_PLACEMENT, "GetPlacement fallback {0}:[{1}]");
        // Stores the fallback under the id that was asked for. If "ivi_store" is unknown, its
        // empty record is replaced by the default one, and the next call finds that at the first
        // fetch.
        m_placements[placementId] = placement;
    }
    return placement;
}

// Works with the placement's name from here on, not with the id passed in, so two ids that both
// fall back to the default share one video. Null means that no placement was found or that no
// video can be played for it.
std::shared_ptr<Video> MediationAdProvider::GetVideo(const std::string& placementId) {
    const PlacementRecord placement = GetPlacement(placementId, true);
    if (!placement) return nullptr;
    const std::string& name = placement->name;
    // A video that waits to be shown is handed out again; one that is being shown or is over is
    // not reused.
    if (const auto active = m_activeVideos.find(name);
        active != m_activeVideos.end() && active->second->State() == Video::AdState::Ready) {
        return active->second;
    }
    if (!IsVideoAvailable(name)) return nullptr;
    auto video = std::make_shared<MediationVideo>(*this);
    video->SetState(Video::AdState::Ready);
    // This has to be the service's name for the placement, as OnRewarded() and OnImpression() look
    // videos up by the name the service sends.
    video->PlacementId = name;
    // Overwrites a video that was shown earlier, which OnClosed() leaves in the map.
    m_activeVideos[name] = video;
    LogVideo(*video);
    return video;
}

void MediationAdProvider::ShowVideo(MediationVideo& video) {
    LogVideo(video);
    Device::IAdMediation::Current().ShowRewardedVideo(video.PlacementId);
}

// Callers change the video first and log afterwards, so the text shows the new state. As it is
// read through State(), a closed video with a decided reward is logged as Finished.
void MediationAdProvider::LogVideo(const MediationVideo& video) const {
    const std::string state = EnumName(video.State()), reward = EnumName(video.RewardUserState);
    const std::string text = Format("VIDEO|{0} - state:{1}, rewardState:{2}, adNetwork:{3}", OrNull(video.PlacementId),
                                    state, reward, OrNull(video.AdNetwork));
    Log::Verbose(LogIDs::MEDIATION, text);
    auto& crashes = Device::ICrashReporter::Current();
    crashes.Log(text);
    crashes.SetCustomKey("VIDEO|" + video.PlacementId,
                         Format("state:{0}, rewardState:{1}, adNetwork:{2}", state, reward, OrNull(video.AdNetwork)));
}

// Marks the matching videos Invalid and forgets them. Whoever still holds one sees the new state:
// for a video in play, WaitForIVI() ends on it and reports no success.
void MediationAdProvider::Invalidate(const std::function<bool(const MediationVideo&)>& which, bool clearNetwork) {
    std::vector<std::string> removed;
    for (const auto& [name, video] : m_activeVideos) {
        if (!which(*video)) continue;
        // Cleared before LogVideo(), so the log shows the network as "null".
        if (clearNetwork) video->AdNetwork.clear();
        video->SetState(Video::AdState::Invalid);
        LogVideo(*video);
        // Only noted here, because erasing an entry inside the loop would invalidate the iterator
        // the loop stands on.
        removed.push_back(name);
    }
    for (const auto& name : removed) m_activeVideos.erase(name);
}

void MediationAdProvider::OnAvailabilityChanged(bool available, const std::optional<AdInfo>& info) {
    const std::string text = Format("VIDEO - isAvailable:{0}, adNetwork:{1}", available, NetworkOf(info));
    Log::Verbose(LogIDs::MEDIATION, text);
    auto& crashes = Device::ICrashReporter::Current();
    crashes.Log(text);
    crashes.SetCustomKey("VIDEO", Format("isAvailable:{0}, adNetwork:{1}", available, NetworkOf(info)));
    Log::Verbose(LogIDs::MEDIATION, "OnRewardedVideoAvailabilityChange {0}", available);
    // Set before the event below, so a subscriber that asks IsVideoAvailable() in response gets
    // the new answer.
    m_videoAvailable = available;
    if (available) {
        m_videoReady.Raise();
    } else {
        // A video being shown plays on; only those still waiting go.
        Invalidate([](const MediationVideo& video) { return video.State() == Video::AdState::Ready; }, true);
    }
}

void MediationAdProvider::OnShowFailed(const Device::IAdMediation::Error& error, const std::optional<AdInfo>& info) {
    Log::Verbose(LogIDs::MEDIATION, "OnRewardedVideoShowError {0}:{1}, [{2}]", error.code, error.description,
                 NetworkOf(info));
    // The listed codes end each video in the map, waiting ones included; with any other code only
    // the video being shown is lost. The network is kept in both cases, so the log can still name
    // it.
    const bool all = m_errorCodesForVideoInvalidation.contains(error.code);
    Invalidate([all](const MediationVideo& video) { return all || video.State() == Video::AdState::Showing; }, false);
}

void MediationAdProvider::OnRewarded(const Device::IAdMediation::Placement& placement,
                                     const std::optional<AdInfo>& info) {
    Log::Verbose(LogIDs::MEDIATION, "OnRewardedVideoRewarded {0} {1} {2} [{3}]", placement.name, placement.rewardName,
                 placement.rewardAmount, NetworkOf(info));
    // The video may already be closed, since closed videos stay in the map and a late reward still
    // finds them.
    if (const auto active = m_activeVideos.find(placement.name); active != m_activeVideos.end()) {
        const auto video = active->second;
        Log::Verbose(LogIDs::MEDIATION, "Video Skip Set placementId: {0}", placement.name);
        video->Skipped(false);
        LogVideo(*video);
    }
    // Raised even when no video in the map matches the placement, so subscribers hear of each
    // reward the service reports.
    m_rewardedVideoRewarded.Raise(placement.name, placement.rewardName, placement.rewardAmount);
}

void MediationAdProvider::OnClosed(const std::optional<AdInfo>& info) {
    Log::Verbose(LogIDs::MEDIATION, "OnRewardedVideoClosed [{0}]", NetworkOf(info));
    for (const auto& [name, video] : m_activeVideos) {
        if (video->State() != Video::AdState::Showing) continue;
        // If the reward has not come by the time WaitForIVI() looks, the state is Shown with the
        // reward undetermined, and the length of the video decides.
        video->SetState(Video::AdState::Shown);
        LogVideo(*video);
    }
}

void MediationAdProvider::OnImpression(const Device::IAdMediation::Impression& impression) {
    // Impressions come for other ad units as well, and only those of rewarded videos can name a
    // video's network. Until one arrives, a new video has no network and is logged with "null".
    if (!Strings::EqualsIgnoreCase(impression.adUnit, "rewarded_video")) return;
    if (const auto active = m_activeVideos.find(impression.placement); active != m_activeVideos.end()) {
        active->second->AdNetwork = impression.adNetwork;
        LogVideo(*active->second);
    }
}

bool MediationAdProvider::IsInterstitialReady(const std::string& placementId) {
    return m_interstitialstate == InterstitialRequestState::Ready &&
           !Device::IAdMediation::Current().IsInterstitialPlacementCapped(placementId);
}

// The order of the checks decides the answer: an ad that is ready or on screen counts as cached,
// then the format must be among those initialised, and only then is a request considered.
CacheAdResponse MediationAdProvider::CacheInterstitial(const std::string& placementId) {
    if (IsInterstitialReady(placementId) || m_interstitialstate == InterstitialRequestState::Showing)
        return CacheAdResponse::AdAlreadyCached;
    if (std::ranges::find(m_adFormatsToInitialise, AdUnit::Interstitial) == m_adFormatsToInitialise.end())
        return CacheAdResponse::NotSupported;
    // Also reached with an ad that is ready while this placement is capped; no second ad is loaded
    // for it.
    if (m_interstitialstate != InterstitialRequestState::NoAdRequested) return CacheAdResponse::RequestStillInProgress;
    Device::IAdMediation::Current().LoadInterstitial();
    m_interstitialstate = InterstitialRequestState::Requesting;
    return CacheAdResponse::SendingRequest;
}

std::shared_ptr<Interstitial> MediationAdProvider::GetInterstitial(const std::string& placementId) {
    if (!IsInterstitialReady(placementId)) return nullptr;
    // Once shown, the cached interstitial is no longer Ready, so callers get null until its close
    // or failure empties the slot.
    if (m_cachedInterstitial)
        return m_cachedInterstitial->State() == Interstitial::AdState::Ready ? m_cachedInterstitial : nullptr;
    m_cachedInterstitial = std::make_shared<MediationInterstitial>(placementId);
    return m_cachedInterstitial;
}

void MediationAdProvider::OnInterstitialReady() {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialReady");
    m_interstitialstate = InterstitialRequestState::Ready;
    m_interstitialReady.Raise();
}

void MediationAdProvider::OnInterstitialLoadFailed(const Device::IAdMediation::Error& error) {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialLoadFailed {0}:{1}", error.code, error.description);
    // Back to the start, so the next CacheInterstitial() may ask again; nothing here retries by
    // itself.
    m_interstitialstate = InterstitialRequestState::NoAdRequested;
}

void MediationAdProvider::OnInterstitialOpened() {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialOpened");
    m_interstitialstate = InterstitialRequestState::Showing;
}

// Sets the same state as OnInterstitialOpened(), so it does not matter which of the two comes
// first.
void MediationAdProvider::OnInterstitialShowSucceeded() {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialShowSucceeded");
    m_interstitialstate = InterstitialRequestState::Showing;
}

void MediationAdProvider::OnInterstitialShowFailed(const Device::IAdMediation::Error& error) {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialShowFailed {0}:{1}", error.code, error.description);
    m_interstitialstate = InterstitialRequestState::NoAdRequested;
    // Empties the slot, so the next GetInterstitial() makes a new object, while holders of the old
    // one see it turn Invalid.
    if (const auto interstitial = std::exchange(m_cachedInterstitial, nullptr))
        interstitial->SetState(Interstitial::AdState::Invalid);
}

void MediationAdProvider::OnInterstitialClosed() {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialClosed");
    m_interstitialstate = InterstitialRequestState::NoAdRequested;
    // As after a failed show, the slot is emptied, but holders see Finished and can tell the two
    // apart.
    if (const auto interstitial = std::exchange(m_cachedInterstitial, nullptr))
        interstitial->SetState(Interstitial::AdState::Finished);
}

void MediationAdProvider::OnInterstitialClicked() {
    Log::Verbose(LogIDs::MEDIATION, "OnInterstitialClicked");
    if (m_cachedInterstitial) m_cachedInterstitial->OnClicked();
}

// While a banner exists, it is returned as it is, and the position, size and placement passed in
// are ignored. Null means that there was none and the placement is capped; an empty placement
// skips that check.
std::shared_ptr<Banner> MediationAdProvider::LoadBanner(Banner::AdPosition position, Banner::AdSize size,
                                                        const std::string& placementId) {
    auto& service = Device::IAdMediation::Current();
    if (!m_currentBanner && (placementId.empty() || !service.IsBannerPlacementCapped(placementId))) {
        // Stored before the request, as OnBannerLoaded() and OnBannerLoadFailed() reach the banner
        // through this member.
        m_currentBanner = std::make_shared<MediationBanner>(position, size, *this);
        service.LoadBanner(MediationBanner::Sizes.at(size), position == Banner::AdPosition::Top, placementId);
    }
    return m_currentBanner;
}

void MediationAdProvider::DestroyCurrentBanner() {
    if (!m_currentBanner) return;
    // A loading banner is only marked. When it arrives, SetLoaded() makes it Showing and calls
    // Destroy(), which leads back here, and this time the banner is taken down.
    if (m_currentBanner->State == Banner::AdState::Loading) {
        m_currentBanner->SetDestroyOnShow();
        return;
    }
    Device::IAdMediation::Current().DestroyBanner();
    // The slot is empty before the banner reports its end, so a subscriber that loads the next
    // banner in response gets a new one.
    std::exchange(m_currentBanner, nullptr)->SetDestroyed();
}

void MediationAdProvider::OnBannerLoaded() {
    Log::Verbose(LogIDs::MEDIATION, "OnBannerAdLoaded");
    // Kept alive here: a pending destroy lets go of it on the way.
    if (const auto banner = m_currentBanner) banner->SetLoaded();
}

void MediationAdProvider::OnBannerLoadFailed(const Device::IAdMediation::Error& error) {
    Log::Verbose(LogIDs::MEDIATION, "OnBannerAdLoadFailed {0}:{1}", error.code, error.description);
    // This also settles a destroy that was still pending: the banner leaves the slot here and
    // SetLoaded() is never reached.
    if (const auto banner = std::exchange(m_currentBanner, nullptr)) banner->SetLoadFailed(error);
}

void MediationAdProvider::OnBannerClicked() {
    Log::Verbose(LogIDs::MEDIATION, "OnBannerAdClicked");
    if (m_currentBanner) m_currentBanner->OnClicked();
}

bool MediationAdProvider::ShowOfferwall(const std::string& placementId) {
    auto& service = Device::IAdMediation::Current();
    if (service.IsOfferwallAvailable()) service.ShowOfferwall(placementId);
    return service.IsOfferwallAvailable();
}

void MediationAdProvider::LoadOfferCredits() {
    Device::IAdMediation::Current().GetOfferwallCredits();
}

void MediationAdProvider::OnOfferwallCredited(const Device::IAdMediation::Dictionary& credits) {
    Log::Verbose(LogIDs::MEDIATION, "OnOfferwallAdCredited");
    // Without a subscriber the credits are neither read nor logged.
    if (!m_offerwallAdCredited.HasSubscribers()) return;
    // Only a text that holds a whole number counts.
    const auto count = [&](const char* key) {
        // A missing key, a value of another type and a text that is no number all give 0. Credits
        // of "25" without a "totalCredits" entry are thus raised as 25 and 0.
        const auto found = credits.find(key);
        if (found == credits.end()) return 0;
        const auto* text = std::get_if<std::string>(&found->second);
        return text ? Strings::ParseInt(*text).value_or(0) : 0;
    };
    const int earned = count("credits"), total = count("totalCredits");
    Log::Info(LogIDs::MEDIATION, "OnOfferwallAdCredited credits:{0}, totalCredits:{1}", earned, total);
    m_offerwallAdCredited.Raise(earned, total);
}

void MediationAdProvider::OnOfferwallAvailabilityChanged(bool available) {
    Log::Verbose(LogIDs::MEDIATION, "OnOfferwallAvailabilityChanged {0}", available);
    m_offerwallAvailable = available;
}

void MediationAdProvider::OnOfferwallOpened() {
    Log::Verbose(LogIDs::MEDIATION, "OnOfferwallOpened");
    m_offerwallOpened.Raise();
}

void MediationAdProvider::OnOfferwallClosed() {
    Log::Verbose(LogIDs::MEDIATION, "OnOfferwallClosed");
    m_offerwallClosed.Raise();
}

void MediationAdProvider::OnOfferwallShowFailed(const Device::IAdMediation::Error& error) {
    Log::Error(LogIDs::MEDIATION, "OnOfferwallShowFailed {0}:{1}", error.code, error.description);
    // A failed show is reported as a close as well, so subscribers waiting for the offerwall to
    // end are not left waiting.
    OnOfferwallClosed();
}

MediationInit::InitState MediationInit::State() {
    return s_init->state;
}

bool MediationInit::AdvertisingExists() {
    return Advertising::Exists();
}

// Runs once: a further call returns after its first frame, even while the first is still waiting
// for ad quality, so its return does not mean that advertising is ready. State() tells that.
Task<> MediationInit::Init(std::string solvaneId) {
    co_await NextFrame();
    if (s_init->state != InitState::None) co_return;
    // Set before the wait below, during which a second call could otherwise get past the check
    // above.
    s_init->state = InitState::Initialising;
    Log::Info(LogIDs::MEDIATION_INIT, "Ad quality starting for {0}", solvaneId);
    const Device::IAdMediation::AdQualityConfig config{.userId = solvaneId, .testMode = false, .logLevel = "Error"};
    Log::Info(LogIDs::MEDIATION_INIT, "Ad quality test mode {0}, log level {1}", config.testMode, config.logLevel);

    // The answer may come after this run's statics are gone, so it holds a flag of its own.
    auto answered = std::make_shared<bool>(false);
    // Without this provider, ad quality is started with an empty key and the rest goes on the same
    // way.
    const auto provider = Advertising::GetProvider<MediationAdProvider>();
    Device::IAdMediation::Current().StartAdQuality(
        provider ? provider->AdQualityAppKey() : std::string(), config,
        [answered](bool started, std::string errorKind, std::string message) {
            *answered = true;
            if (started)
                Log::Info(LogIDs::MEDIATION_INIT, "Ad quality started");
            else
                Log::Info(LogIDs::MEDIATION_INIT, "Ad quality failed to start: {0} {1}", errorKind, message);
        });
    // An ad-quality component that never answers must not hold the boot.
    const double limit = Clock::RealSeconds() + AdQualityTimeoutSeconds;
    co_await WaitUntil([answered, limit] { return *answered || Clock::RealSeconds() >= limit; });
    if (!*answered) Log::Warning(LogIDs::MEDIATION_INIT, "Ad quality gave no answer; starting advertising without it");
    // Reached after a start, a failure or a timeout alike, as advertising does not depend on how
    // ad quality answered.
    s_init->state = InitState::Initialised;

    Log::Info(LogIDs::MEDIATION_INIT, "3. Advertising init | SolvaneId: " + solvaneId);
    Advertising::SetInitialised();
    Advertising::SetUserId(solvaneId);
    Advertising::StartSession();
    // Comes last, once the user is set and the session has begun. The answers are not looked at; a
    // placement without a video is simply asked about again when it is needed.
    for (const char* placement : AdvertisingPlacements::AllPlacements) Advertising::CacheVideo(placement);
}
