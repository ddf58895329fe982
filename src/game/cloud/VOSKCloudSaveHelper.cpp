#include "game/cloud/VOSKCloudSaveHelper.h"

#include "device/ISavedGames.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Preferences.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/RebootParams.h"
#include "game/cloud/SnapshotUtils.h"
#include "game/cloud/VOSKCloudConflictPopup.h"
#include "game/cloud/VOSKCloudSaveFactory.h"
#include "game/cloud/VOSKCloudSaveIdentifier.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/views3d/CameraTextureScope.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/backend/core/identity/User.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/cloudsave/AndroidCloudSavePlatform.h"
#include "lib/core/platform/Application.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(VOSKCloudSaveHelper)

using Ombrel::CloudSave::CloudProfile;
using Ombrel::CloudSave::CloudProfilePtr;
using Ombrel::CloudSave::CloudSaveManager;

namespace {

/// The text of a payload field, or none when it is missing or not text.
std::optional<std::string> TextOf(const Json::Object& payload, std::string_view key) {
    const Json& value = payload[key];
    return value.IsString() ? std::optional(value.AsString()) : std::nullopt;
}

}  // namespace

void VOSKCloudSaveHelper::Describe(Type<VOSKCloudSaveHelper>& type) {
    type.Required("popup", &VOSKCloudSaveHelper::m_popup);
}

void VOSKCloudSaveHelper::OnCreate() {
    Ombrel::Core::SceneSingleton<VOSKCloudSaveHelper>::OnCreate();
    if (m_popup) m_popup->Object().SetActive(false);
}

Task<> VOSKCloudSaveHelper::Initialise() {
    Ombrel::Core::Application::ApplicationPaused().Subscribe(this, &VOSKCloudSaveHelper::OnApplicationPaused);
    CloudSaveManager::InitialiseInstance<Ombrel::CloudSave::AndroidCloudSavePlatform>(
        std::make_shared<VOSKCloudSaveFactory>());
    auto& platform = CloudSaveManager::Platform();
    platform.OnCloudConflictResolved.Subscribe(this, &VOSKCloudSaveHelper::OnCloudConflictResolved);
    platform.OnCloudSaveChanged.Subscribe(this, &VOSKCloudSaveHelper::OnCloudSaveChanged);
    if (Device::ISavedGames::Current().IsSignedIn()) {
        Log::Info(LogID::CLOUD_SAVE, "Platform player signed in: loading the cloud save");
        co_await platform.Load();
    } else {
        Log::Info(LogID::CLOUD_SAVE, "Platform player not signed in: no cloud data will be loaded");
    }
    RestartInterval();
    m_isInitialised = true;
}

void VOSKCloudSaveHelper::OnUpdate() {
    AttemptSaveNow(false);
}

void VOSKCloudSaveHelper::RestartInterval() {
    m_lastCloudSaveSyncTime = Clock::RealSeconds();
}

void VOSKCloudSaveHelper::AttemptSaveNow(bool force) {
    if (!m_isInitialised) return;
    if (!CloudSaveManager::HasInstance() || CloudSaveManager::Platform().IsResolvingConflict()) {
        RestartInterval();
        return;
    }
    if (m_lastCloudSaveSyncTime < 0) return;
    if (force || Clock::RealSeconds() - m_lastCloudSaveSyncTime > SaveIntervalSeconds) SaveToCloud();
}

void VOSKCloudSaveHelper::SaveToCloud() {
    if (!CloudSaveManager::HasInstance() || CloudSaveManager::Platform().IsResolvingConflict()) return;
    Log::Info(LogID::CLOUD_SAVE, "SaveToCloud called");
    CloudSaveManager::Platform().SaveCurrent();
    RestartInterval();
}

void VOSKCloudSaveHelper::OnApplicationPaused(bool paused) {
    // Coming back uploads (after reading and comparing the cloud copy); going away does not.
    if (!paused) SaveToCloud();
    RestartInterval();
}

void VOSKCloudSaveHelper::DeleteCloudSaveData() {
    if (CloudSaveManager::HasInstance()) CloudSaveManager::Platform().DeleteAllSaves();
}

void VOSKCloudSaveHelper::ShowConflictResolution(CloudProfilePtr local, CloudProfilePtr cloud,
                                                 std::function<void(CloudProfilePtr)> chosen, CloudSource source) {
    if (!Exists()) {
        Log::Error(LogID::CLOUD_SAVE, "No cloud-save helper to show the conflict");
        return;
    }
    const Handle<VOSKCloudSaveHelper> helper = Instance();
    // The popup clears the conflict while it calls back, and the callback may outlive this helper.
    auto wrapped = [helper, chosen = std::move(chosen)](CloudProfilePtr profile) {
        if (helper) helper->m_currentConflict = nullptr;
        if (chosen) chosen(std::move(profile));
    };
    helper->m_currentConflict =
        std::make_shared<CloudConflict>(CloudConflict{std::move(local), std::move(cloud), std::move(wrapped), source});
    Log::Info(LogID::CLOUD_SAVE, "ShowConflictResolution Called");
    if (helper->m_popup) helper->m_popup->Show(helper->m_currentConflict);
}

Routine VOSKCloudSaveHelper::RequestServerData() {
    const auto conflict = m_currentConflict;
    if (!conflict) co_return;
    {
        const EnableInputScope scope(false, "Fetching server cloud identifier information");
        const auto& cloud = conflict->ServerProfile;
        if (auto identifier =
                cloud ? std::dynamic_pointer_cast<VOSKCloudSaveIdentifier>(cloud->CloudIdentifier()) : nullptr) {
            // The copy's own login proves that its balances may be shown.
            const auto payload =
                cloud->ProfileSaveData() ? VOSKCloudSaveFactory::DecodeData(*cloud->ProfileSaveData()) : std::nullopt;
            const Json* token = payload ? payload->Find("token") : nullptr;
            co_await identifier->RequestFromServer(token && token->IsString() ? token->AsString() : std::string());
        }
    }
    // The player may have chosen meanwhile.
    if (m_popup && m_currentConflict == conflict) m_popup->Show(conflict);
}

std::string VOSKCloudSaveHelper::AndroidCloudSaveImage() {
    if (!Exists()) return {};
    // A small still of the player's home as it is now; until the home has been drawn once, the game's pink.
    static std::string cover;
    const auto& home = GameContext::Instance()->Sanctuary3DScreen;
    const Handle<Camera> camera = home && home->SanctuaryReady() ? home->GetCamera() : Handle<Camera>();
    if (camera && camera->Object().IsActiveInHierarchy()) {
        const CameraTextureScope still(camera, CoverSize);
        cover = still.RenderTexture().ReadPixels().Converted(PixelFormat::Rgb8).EncodePng();
    }
    if (cover.empty()) cover = Image(CoverSize.width, CoverSize.height, Colour32{0xF4, 0x7C, 0x8C, 0xFF}).EncodePng();
    return cover;
}

std::shared_ptr<Ombrel::Solvane::User> VOSKCloudSaveHelper::ReadAsDict(std::string_view payload) {
    Log::Info(LogID::CLOUD_SAVE, "ReadAsDict called");
    const auto data = VOSKCloudSaveFactory::DecodeData(payload);
    if (!data) {
        Log::Error(LogID::CLOUD_SAVE, "Cloud save data is null, this is very bad");
        return nullptr;
    }
    const auto type = TextOf(*data, "type");
    const auto id = TextOf(*data, "id");
    const auto token = TextOf(*data, "token");
    if (!type || !id || !token) {
        // Nothing to log in with: the local save, and its account, stay as they are.
        Log::Error(LogID::CLOUD_SAVE, "Cloud save data holds no account, keeping the local save");
        return nullptr;
    }

    // Only the profile's keys, the account and what is written after them remain.
    Ombrel::Core::KVS::DefaultSave::Instance()->EraseAll(false);
    // The analytics cache still holds the old save's figures, which its next flush would write back.
    Ombrel::Analytics::AAnalyticsStorage::ClearCache();
    PlayerProfile::ForgetRecordedKeys();
    const Json& profile = (*data)["player_profile"];
    if (profile.IsObject()) {
        const Json::Object snapshot = profile.AsObject();
        SnapshotUtils::RestoreProfileValues(snapshot);
        SnapshotUtils::RestoreAnalytics(snapshot);
    } else {
        Log::Error(LogID::CLOUD_SAVE, "Saved playerProfile data is null, unable to restore kvs data");
    }
    return std::make_shared<Ombrel::Solvane::User>(*type, *id, *token);
}

std::shared_ptr<Ombrel::Solvane::User> VOSKCloudSaveHelper::ReadAsLines(std::istream& stream) {
    std::string type, id, token;
    if (!std::getline(stream, type) || !std::getline(stream, id) || !std::getline(stream, token)) return nullptr;
    for (auto* line : {&type, &id, &token}) {
        if (!line->empty() && line->back() == '\r') line->pop_back();
        if (line->empty()) return nullptr;
    }
    return std::make_shared<Ombrel::Solvane::User>(type, id, token);
}

bool VOSKCloudSaveHelper::ApplyCloudCopy(const CloudProfile& copy) {
    Log::Info(LogID::CLOUD_SAVE, "Cloud save conflict resolved (loading profile: {0})", copy.ToString());
    const auto user = copy.ProfileSaveData() ? ReadAsDict(*copy.ProfileSaveData()) : nullptr;
    if (!user) return false;
    if (const auto& online = GameContext::Instance()->OnlineServicesManager) {
        if (auto* users = online->GetSolvaneService<Ombrel::Solvane::Services::UserService>()) users->Logout();
    }
    OnlineServicesManager::SaveSolvaneUserToDisk(*user, false);
    // The engine's preferences go with the profile: no platform player is remembered afterwards.
    Preferences::DeleteAll();
    Preferences::Save();
    // One write replaces the save and its account together, so a stop at any moment finds the old or the new.
    Ombrel::Core::KVS::DefaultSave::Instance()->Save();
    return true;
}

void VOSKCloudSaveHelper::OnCloudConflictResolved(const CloudProfilePtr& chosen) {
    if (chosen && !chosen->IsLocal && ApplyCloudCopy(*chosen)) {
        OnCloudSaveLoaded.Raise();
        StartRoutine(RebootIntoCloudCopy());
    }
    // After a choice in the popup the platform is still resolving, so this saves only a copy that was taken at once.
    SaveToCloud();
}

Routine VOSKCloudSaveHelper::RebootIntoCloudCopy() {
    // A trigger fired during a transition would be dropped, and the game would go on as the old account.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    FlowManager::Instance()->Trigger("Reboot", std::make_shared<RebootParams>(true, true));
}
