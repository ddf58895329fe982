#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/render/Pixels.h"
#include "lib/cloudsave/CloudSave.h"
#include "lib/core/Singleton.h"

namespace Ombrel::Solvane {
class User;
}

class VOSKCloudConflictPopup;

/// The game's cloud save. It starts the library at the end of the boot, uploads the profile every 360 s of real time,
/// on every return to the foreground and when asked, shows the choice when another account's copy is found, and
/// applies a chosen cloud copy: the save is rebuilt whole from it, with its account, and the game reboots. It lives in
/// the `Startup` scene with its popup, so it outlasts soft reboots.
class VOSKCloudSaveHelper : public Ombrel::Core::SceneSingleton<VOSKCloudSaveHelper> {
public:
    static constexpr double SaveIntervalSeconds = 360.0;

    enum class CloudSource { PLATFORM = 0, SOCIAL = 1 };

    /// A choice waiting for the player. The local copy may be missing.
    struct CloudConflict {
        Ombrel::CloudSave::CloudProfilePtr LocalProfile;
        Ombrel::CloudSave::CloudProfilePtr ServerProfile;
        std::function<void(Ombrel::CloudSave::CloudProfilePtr)> OnSelectedCallback;
        CloudSource Source = CloudSource::PLATFORM;
    };

    static void Describe(Type<VOSKCloudSaveHelper>& type);

    /// Raised once a cloud copy has been applied, just before the reboot.
    Event<> OnCloudSaveLoaded;

    Task<> Initialise();
    bool IsInitialised() const { return m_isInitialised; }
    /// Saves when more than the interval has passed, or at once with `force`; never before start-up, without a
    /// manager or while a choice is open.
    void AttemptSaveNow(bool force);
    void SaveToCloud();
    void DeleteCloudSaveData();

    const std::shared_ptr<CloudConflict>& CurrentConflict() const { return m_currentConflict; }
    /// The factory's way to the popup.
    static void ShowConflictResolution(Ombrel::CloudSave::CloudProfilePtr local,
                                       Ombrel::CloudSave::CloudProfilePtr cloud,
                                       std::function<void(Ombrel::CloudSave::CloudProfilePtr)> chosen,
                                       CloudSource source);
    /// Refreshes the current choice's cloud summary from the game server, with input held off meanwhile, then shows
    /// the popup with it. The choice itself shows the summaries stored in the copies.
    Routine RequestServerData();
    static constexpr PixelSize CoverSize{320, 180};

    /// The cover stored with each copy, as PNG: a still of the home; empty without a helper.
    static std::string AndroidCloudSaveImage();

    /// Reads a payload and, when it holds an account, restores its profile into the emptied save in memory. None when
    /// the text is no payload: then nothing was touched. Nothing is written.
    static std::shared_ptr<Ombrel::Solvane::User> ReadAsDict(std::string_view payload);
    /// Reads an account written as three lines (type, id, token); none when a line is missing or empty.
    static std::shared_ptr<Ombrel::Solvane::User> ReadAsLines(std::istream& stream);

private:
    void OnUpdate() override;
    void OnCreate() override;
    void OnApplicationPaused(bool paused);
    void OnCloudConflictResolved(const Ombrel::CloudSave::CloudProfilePtr& chosen);
    void OnCloudSaveChanged() {}
    /// Replaces the save and the stored account with the copy's, in one write. False when the copy holds no account.
    bool ApplyCloudCopy(const Ombrel::CloudSave::CloudProfile& copy);
    Routine RebootIntoCloudCopy();
    void RestartInterval();

    bool m_isInitialised = false;
    double m_lastCloudSaveSyncTime = -1;
    std::shared_ptr<CloudConflict> m_currentConflict;
    Handle<VOSKCloudConflictPopup> m_popup;
};
