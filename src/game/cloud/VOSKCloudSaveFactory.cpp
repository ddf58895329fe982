/*
 * Builds what goes into a cloud copy and unpacks it again. A copy's payload pairs the login stored
 * on disk with a snapshot of the local profile, so that VOSKCloudSaveHelper::ReadAsDict can later
 * restore both from one text through DecodeData. Conflict questions and the cover image are passed
 * on to VOSKCloudSaveHelper, and the summaries are VOSKCloudSaveIdentifier objects, either filled
 * from the running game or left at their defaults.
 */
#include "game/cloud/VOSKCloudSaveFactory.h"

#include "game/app/LogID.h"
#include "game/cloud/SnapshotUtils.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/cloud/VOSKCloudSaveIdentifier.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/text/localisation/LocalisationManager.h"

using Ombrel::CloudSave::CloudProfilePtr;

std::shared_ptr<Ombrel::CloudSave::ICloudSaveIdentifier> VOSKCloudSaveFactory::CreateIdentifierFromGame() {
    auto identifier = std::make_shared<VOSKCloudSaveIdentifier>();
    identifier->PopulateValuesFromGame();
    return identifier;
}

std::shared_ptr<Ombrel::CloudSave::ICloudSaveIdentifier> VOSKCloudSaveFactory::CreateBlankIdentifier() {
    return std::make_shared<VOSKCloudSaveIdentifier>();
}

std::string VOSKCloudSaveFactory::GetSaveDescription() {
    const std::string description = DateTime::Now().ToString("h:mm:ss d/MM/yyyy");
    Log::Info(LogID::CLOUD_SAVE, "Save description = {0}", description);
    return description;
}

void VOSKCloudSaveFactory::ShowConflictResolution(CloudProfilePtr local, CloudProfilePtr cloud,
                                                  std::function<void(CloudProfilePtr)> chosen) {
    Log::Info(LogID::CLOUD_SAVE, "Show cloud save conflict called");
    // PLATFORM marks the choice as coming from the platform's own saves; both profiles and the
    // callback are handed over, not kept here.
    VOSKCloudSaveHelper::ShowConflictResolution(std::move(local), std::move(cloud), std::move(chosen),
                                                VOSKCloudSaveHelper::CloudSource::PLATFORM);
}

std::string VOSKCloudSaveFactory::GetAndroidPopupTitle() {
    return LocalisationManager::Instance()->Translate("settings.play_games.load_save");
}

std::string VOSKCloudSaveFactory::GetAndroidSaveImage() {
    return VOSKCloudSaveHelper::AndroidCloudSaveImage();
}

Json::Object VOSKCloudSaveFactory::GetCloudSavePlayerProfileData() {
    const auto& ignored = PlayerPrefKeys::CLOUD_SAVE_BLACKLIST;
    return SnapshotUtils::GetLocalDataSnapshot(std::span<const std::string_view>(ignored.begin(), ignored.end()));
}

std::optional<std::string> VOSKCloudSaveFactory::EncodeData() {
    // The login comes from disk, not from the running user service, so a copy carries the account
    // as it was last stored.
    const auto stored = OnlineServicesManager::LoadSolvaneUserFromDisk();
    const auto* login = stored ? stored->PrimaryAuthService() : nullptr;
    if (!login) {
        // Without a stored login a copy could not bring its account back, so there is none to give.
        Log::Info(LogID::CLOUD_SAVE, "No stored account: no cloud payload");
        return std::nullopt;
    }
    // These four keys are a contract with ReadAsDict: it refuses a payload whose type, id or token
    // is missing or not text, while a missing player_profile is only logged and the account is
    // still returned.
    const Json payload = Json::Object{{"type", login->Type},
                                      {"id", login->ID},
                                      {"token", login->Token},
                                      {"player_profile", GetCloudSavePlayerProfileData()}};
    std::string bytes = payload.Dump();
    Log::Info(LogID::CLOUD_SAVE, "byte[] length is {0}", bytes.size());
    return bytes;
}

std::optional<Json::Object> VOSKCloudSaveFactory::DecodeData(std::string_view text) {
    Json parsed = Json::Parse(text);
    // Valid JSON of another shape, such as [1, 2], gives none as well, so callers can look up keys
    // without checking the type again.
    if (!parsed.IsObject()) return std::nullopt;
    return std::move(parsed.AsObject());
}
