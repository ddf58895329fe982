#pragma once

#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "lib/cloudsave/CloudSave.h"

/// What the game puts into a cloud copy: the stored back-end login and the profile snapshot, with its summary, its
/// description and its cover; and who is asked when two copies differ.
class VOSKCloudSaveFactory final : public Ombrel::CloudSave::ICloudSaveFactory {
public:
    std::shared_ptr<Ombrel::CloudSave::ICloudSaveIdentifier> CreateIdentifierFromGame() override;
    std::shared_ptr<Ombrel::CloudSave::ICloudSaveIdentifier> CreateBlankIdentifier() override;
    /// None while no back-end login is stored: there is nothing to restore an account from.
    std::optional<std::string> GetCurrentProfileData() override { return EncodeData(); }
    /// The local time as "h:mm:ss d/MM/yyyy".
    std::string GetSaveDescription() override;
    void ShowConflictResolution(Ombrel::CloudSave::CloudProfilePtr local, Ombrel::CloudSave::CloudProfilePtr cloud,
                                std::function<void(Ombrel::CloudSave::CloudProfilePtr)> chosen) override;
    std::string GetAndroidPopupTitle() override;
    bool IsQuitting() const override { return false; }
    std::string GetAndroidSaveImage() override;

    /// The profile snapshot without the keys that belong to the device.
    static Json::Object GetCloudSavePlayerProfileData();
    /// {"type", "id", "token", "player_profile"} as UTF-8 JSON; none without a stored login.
    static std::optional<std::string> EncodeData();
    /// The payload's object; none when the text is not a JSON object.
    static std::optional<Json::Object> DecodeData(std::string_view text);
};
