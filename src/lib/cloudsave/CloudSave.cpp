/*
 * Settles a cloud copy of the player's profile against the local state and holds the one manager
 * through which the game's factory and the platform are found. A blob read from storage becomes a
 * CloudProfile and goes to ResolveServerData, which keeps playing locally, takes the cloud copy or
 * prompts through ResolveConflict. Taking a copy or answering a prompt ends in OnConflictResolved,
 * followed by the change event. The manager must be created first, because Factory() goes through
 * its instance and throws without one. DebugCloudSavePlatform runs this path against a file.
 */
#include "lib/cloudsave/CloudSave.h"

#include <stdexcept>

#include "device/IGamesService.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Statics.h"

namespace Ombrel::CloudSave {
namespace {

Resettable<Handle<CloudSaveManager>> s_instance;

std::string PlatformPlayerId() {
    return Device::IGamesService::Current().PlayerId();
}

}  // namespace

double CloudSaveLog::SecondsSinceStart() {
    return Clock::RealSeconds();
}

CloudProfile::CloudProfile(std::optional<std::string> profileSaveData, std::shared_ptr<ICloudSaveIdentifier> identifier,
                           bool isLocal)
    : LastSavedAt(DateTime::UtcNow()),
      IsLocal(isLocal),
      m_profileSaveData(std::move(profileSaveData)),
      m_cloudIdentifier(std::move(identifier)) {}

CloudProfile::CloudProfile(std::string_view blob, bool isLocal, ICloudSaveFactory& factory) : IsLocal(isLocal) {
    // An empty blob gives an invalid copy whose LastSavedAt keeps its default, while any other
    // blob is stamped with the time of reading before it is parsed.
    if (blob.empty()) return;
    LastSavedAt = DateTime::UtcNow();
    CloudSaveLog::Log("CloudProfile.CloudProfile CloudProfile from data");
    const auto data = Json::Parse(blob);
    if (!data.IsObject()) {
        // The blob holds the account's login: only its size goes to the log.
        CloudSaveLog::Log("CloudProfile.CloudProfile Loaded data is invalid (cannot read as dictionary!) : {0} bytes",
                          blob.size());
        return;
    }
    const auto* payload = data.Find("ProfileSaveData");
    if (payload) {
        m_profileSaveData = Crypto::FromBase64(payload->StringOr());
        if (!m_profileSaveData) CloudSaveLog::Log("CloudProfile.CloudProfile ProfileSaveData is not Base64");
    }
    const auto* identifier = data.Find("CloudIdentifier");
    if (identifier && identifier->IsObject()) {
        // Only the factory knows the concrete identifier type, so it supplies a blank one to fill.
        // An entry that is not an object leaves the identifier null, and IsValid() then fails.
        m_cloudIdentifier = factory.CreateBlankIdentifier();
        m_cloudIdentifier->PopulateFromData(identifier->AsObject());
    }
    const auto* timestamp = data.Find("TimeStamp");
    if (timestamp) {
        if (const auto time = DateTime::TryParse(timestamp->StringOr(), DateTimeKind::Utc)) LastSavedAt = *time;
    }
    // These flags tell whether the keys were present, not whether their values could be used.
    CloudSaveLog::Log(
        "CloudProfile.CloudProfile parse foundSaveData: {0}, foundCloudIdentifier: {1}, "
        "foundTimestamp: {2} ",
        payload != nullptr, identifier != nullptr, timestamp != nullptr);
    if (m_cloudIdentifier)
        CloudSaveLog::Log("CloudProfile.CloudProfile identifier: {0}", m_cloudIdentifier->ToString());
}

std::string CloudProfile::ToString() const {
    return Format("CloudProfile: ProfileSaveData Length: {0}, CloudIdentifier: '{1}', LastSavedAt: {2}",
                  m_profileSaveData ? std::to_string(m_profileSaveData->size()) : "null",
                  m_cloudIdentifier ? m_cloudIdentifier->ToString() : "null", LastSavedAt.ToString());
}

std::string CloudProfile::CreateSaveBlob() const {
    return Json(JsonObject{{"CloudIdentifier", m_cloudIdentifier ? m_cloudIdentifier->ToDictionary() : JsonObject{}},
                           {"ProfileSaveData", Crypto::ToBase64(m_profileSaveData.value_or(""))},
                           {"TimeStamp", LastSavedAt.ToString()}})
        .Dump();
}

ICloudSaveFactory& ACloudSavePlatform::Factory() const {
    return CloudSaveManager::Factory();
}

CloudProfilePtr ACloudSavePlatform::LocalCopy() const {
    return std::make_shared<CloudProfile>(Factory().GetCurrentProfileData(), Factory().CreateIdentifierFromGame(),
                                          true);
}

// Works from four cases: both copies valid, cloud invalid, and only the cloud valid with or
// without a prompt already open. Two valid copies are compared by identifier alone; LastSavedAt
// plays no part.
Task<> ACloudSavePlatform::ResolveServerData(CloudProfilePtr cloud) {
    const auto lastUser = Preferences::GetString(LastUserIdKey);
    const auto player = PlatformPlayerId();
    std::optional<std::string> payload;
    // With "A" stored and "B" signed in, a valid cloud copy leaves the payload unset, so the local
    // copy below is invalid and the cloud one wins without a comparison. An empty id on either
    // side does not count as a change of user, and without a valid cloud copy the local state is
    // used whoever is signed in.
    if (cloud->IsValid() && !player.empty() && !lastUser.empty() && lastUser != player) {
        CloudSaveLog::Log("Ignoring local save as platform user has changed and a cloud save is available.");
    } else {
        payload = Factory().GetCurrentProfileData();
    }
    const auto local = std::make_shared<CloudProfile>(std::move(payload), Factory().CreateIdentifierFromGame(), true);

    if (cloud->IsValid() && local->IsValid()) {
        CloudSaveLog::Log("ResolveServerData: remote and local are valid...");
        if (local->CloudIdentifier()->CompareTo(*cloud->CloudIdentifier()) != 0) {
            CloudSaveLog::Log("ResolveServerData: ... and are NOT equal. Show prompt");
            co_await ResolveConflict(local, cloud);
        }
    } else if (!cloud->IsValid()) {
        if (local->IsValid()) CloudSaveLog::Log("ResolveServerData: Server profile missing or invalid, keep playing.");
    } else if (m_isResolvingConflict) {
        CloudSaveLog::Log(
            "ResolveServerData: Local save is missing or invalid, and waiting for another conflict "
            "resolution, show prompt.");
        // Goes through the prompt rather than straight to OnConflictResolved, so that this copy
        // waits its turn behind the choice already open.
        co_await ResolveConflict(nullptr, cloud);
    } else {
        CloudSaveLog::Log("ResolveServerData: Local save is missing or invalid, load server profile.");
        OnConflictResolved(cloud);
        FireCloudSaveChanged();
    }
}

Task<> ACloudSavePlatform::ResolveConflict(CloudProfilePtr local, CloudProfilePtr cloud) {
    while (m_isResolvingConflict) co_await NextFrame();
    // Nothing suspends between the last check of the loop and this line, so when several waiters
    // resume one after another, the first sets the flag and the others see it and go on waiting.
    m_isResolvingConflict = true;
    CloudSaveLog::Log("Handing off to factory to do UI.");
    // The factory may call back after this platform is gone, or during the call itself.
    auto choice = std::make_shared<CloudProfilePtr>();
    // The callback holds only the shared slot, not this platform. The first non-null answer fills
    // it; later ones and null are ignored, and a null answer leaves the loop below waiting.
    Factory().ShowConflictResolution(local, cloud, [choice](CloudProfilePtr chosen) {
        if (!*choice && chosen) *choice = std::move(chosen);
    });
    while (!*choice) co_await NextFrame();
    CloudSaveLog::Log("User has selected a save file: \n{0}", (*choice)->ToString());
    OnConflictResolved(*choice);
    FireCloudSaveChanged();
    // Cleared only after the listeners have been called, so the next waiting prompt cannot open in
    // the middle of handling this one.
    m_isResolvingConflict = false;
}

void ACloudSavePlatform::OnConflictResolved(CloudProfilePtr chosen) {
    const auto player = PlatformPlayerId();
    // The stored id tells which user last took a cloud copy, which is what ResolveServerData
    // checks for a change of user. Choosing the local copy therefore leaves it as it was.
    if (!chosen->IsLocal && !player.empty()) {
        CloudSaveLog::Log("Saving platform user {0}", player);
        Preferences::SetString(LastUserIdKey, player);
        Preferences::Save();
    }
    FireCloudConflictResolved(chosen);
}

// The base version forgets only the stored user id. ResolveServerData then sees no change of user
// until a cloud copy is taken again.
void ACloudSavePlatform::DeleteAllSaves() {
    CloudSaveLog::Log("Deleting all cloud saves.");
    Preferences::DeleteKey(LastUserIdKey);
}

bool CloudSaveManager::HasInstance() {
    // The first dereference gives the resettable slot's handle, and the handle's own test tells
    // whether it refers to a manager.
    return static_cast<bool>(*s_instance);
}

CloudSaveManager& CloudSaveManager::Instance() {
    if (!HasInstance()) {
        throw std::runtime_error(
            "CloudSaveManager: Not initialized. Please call CloudSaveManager.InitialiseInstance "
            "first.");
    }
    return **s_instance;
}

CloudSaveManager& CloudSaveManager::Create() {
    if (HasInstance()) {
        throw std::runtime_error(
            "CloudSaveManager: Already Initialized. Don't call CloudSaveManager.InitialiseInstance "
            "twice.");
    }
    const auto object = SceneObject::Create("CloudSaveManager");
    // The factory and the platform are not set yet when this returns: InitialiseInstance fills
    // them in, the factory first, so that the platform's Initialise can already use it.
    object->KeepAcrossScenes();
    *s_instance = object->AddComponent<CloudSaveManager>();
    return **s_instance;
}

void CloudSaveManager::OnDestroy() {
    // A manager that is not the registered one must not clear the slot. Once the registered one
    // has cleared it, a new manager can be created.
    if (s_instance->Get() == this) *s_instance = {};
}

void DebugCloudSavePlatform::Initialise() {
    m_path = (Files::DataFolder() / "cloudsave.data").string();
    CloudSaveLog::Log("Debug cloud path: {0}", m_path);
}

void DebugCloudSavePlatform::SaveCurrent() {
    const auto local = LocalCopy();
    CloudSaveLog::Log("Writing to debug cloud path: {0} - Data length: {1}", m_path,
                      local->ProfileSaveData() ? local->ProfileSaveData()->size() : 0);
    Files::WriteDurably(m_path, local->CreateSaveBlob());
}

Task<> DebugCloudSavePlatform::Load() {
    const auto blob = Files::Read(m_path);
    // With nothing read there is nothing to settle, so the local state stays and no event is
    // raised.
    if (!blob) co_return;
    co_await ResolveServerData(std::make_shared<CloudProfile>(*blob, false, Factory()));
}

Event<std::string>& CloudNotifications::KeyValueChanged() {
    // The event is static, so listeners subscribe without having a CloudNotifications component
    // and hear reports from whichever one relays them.
    static Resettable<Event<std::string>> event;
    return *event;
}

void CloudNotifications::OnKeyValueChanged(const std::string& key) {
    KeyValueChanged().Raise(key);
}

}  // namespace Ombrel::CloudSave
