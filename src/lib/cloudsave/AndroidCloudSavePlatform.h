#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "device/ISavedGames.h"
#include "lib/cloudsave/CloudSave.h"

namespace Ombrel::CloudSave {

/// Keeps the cloud copy as the one saved game of the platform's player, named by the app's identifier. Loads and saves
/// run one at a time from a queue; of the saves waiting, only the newest stays.
class AndroidCloudSavePlatform : public ACloudSavePlatform {
public:
    static constexpr std::string_view LastUploadedKey = "AndroidCloudSavePlatform.LastUploadedCloudSave";

    void Initialise() override;
    Task<> Load() override;
    void SaveCurrent() override;
    bool IsExecutingTasks() const override { return !m_tasks.empty(); }
    void DeleteAllSaves() override;
    /// The platform's own list of saved games; the one picked is read and becomes the cloud copy taken.
    void ShowSaveSelectionUI() override;
    void OnConflictResolved(CloudProfilePtr chosen) override;

    static std::string GetFilename();
    /// The saves queued and not yet started.
    int PendingSaves() const;
    bool IsSaving() const { return m_isSaving; }

private:
    struct SavedGame {
        Device::ISavedGames::Metadata Metadata;
        CloudProfilePtr Profile;
        void SetData(const std::string& bytes, ICloudSaveFactory& factory);
        bool IsValid() const { return Profile && Profile->IsValid(); }
        std::string ToString() const { return "AndroidSavedGame: " + (Profile ? Profile->ToString() : "null"); }
    };

    struct QueuedTask {
        enum class State { NotStarted, Started, Finished };
        enum class Kind { LoadTask, SaveTask };
        Kind Type;
        State CurrentState = State::NotStarted;
        CloudProfilePtr Profile;
        std::string Description;
        /// How many cloud copies the player had taken when the save was asked for.
        int CloudChoices = 0;
        std::string ToString() const;
    };
    using TaskPtr = std::shared_ptr<QueuedTask>;

    TaskPtr MakeSaveTask(CloudProfilePtr profile, std::string description) const;
    Task<> LoadInner(bool thenSave, CloudProfilePtr profile, std::string description);
    void AddTask(TaskPtr task);
    void ExecuteNextTask();
    void EndTask(const TaskPtr& task);
    void OpenSavedGame(bool forSave, CloudProfilePtr taskProfile, const std::string& fileName = GetFilename());
    Task<> LoadGameFromUI(Device::ISavedGames::Metadata picked);
    void OnSavedGameOpened(Device::ISavedGames::Status status, const Device::ISavedGames::Metadata& metadata);
    Task<> ReadAfterOpen(Device::ISavedGames::Metadata metadata);
    void ResolveGamesServiceConflict(const Device::ISavedGames::Resolver& resolver,
                                     const Device::ISavedGames::Version& original,
                                     const Device::ISavedGames::Version& unmerged);
    Task<> SaveInternal(TaskPtr task);
    Task<bool> Commit(TaskPtr task);
    void StoreLocalReference(const std::shared_ptr<ICloudSaveIdentifier>& identifier);
    void UpdateProfileMetadata(const std::optional<Device::ISavedGames::Metadata>& metadata);

    std::shared_ptr<ICloudSaveIdentifier> m_lastSavedProfile;
    std::unique_ptr<SavedGame> m_currentProfile;
    std::unique_ptr<SavedGame> m_resolvedProfile;
    bool m_isLoaded = false;
    bool m_isInitialised = false;
    bool m_isSaving = false;
    bool m_forceNoConflictResolution = false;
    /// The last read failed: what the saved game holds was never compared, so nothing may be committed over it.
    bool m_readFailed = false;
    /// Counts the times the player took a cloud copy, so that a save begun before that does not upload the old state.
    int m_cloudChoices = 0;
    std::optional<TimeSpan> m_profileTimestamp;
    std::vector<TaskPtr> m_tasks;
};

}  // namespace Ombrel::CloudSave
