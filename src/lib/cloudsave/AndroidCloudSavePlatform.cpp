/*
 * Loads and saves the game's cloud copy through the device's saved-games service, one queued task
 * at a time. A load opens the file, settles any conflict the service reports, reads the bytes and
 * compares them with the identifier of the last upload; a mismatch goes to ResolveServerData. A
 * save opens the file first if it isn't open, and commits unless a check stops it. Opening signals
 * its end through m_isLoaded, which the coroutines poll each frame, so the flag must be cleared
 * before a file is opened. EndTask must follow each started task, or the queue stands still.
 */
#include "lib/cloudsave/AndroidCloudSavePlatform.h"

#include <ranges>

#include "device/ICrashReporter.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::CloudSave {
namespace {

using Device::ISavedGames;
using Status = ISavedGames::Status;

const char* StatusName(Status status) {
    switch (status) {
        case Status::Success: return "Success";
        case Status::NotSignedIn: return "NotSignedIn";
        default: return "Failure";
    }
}

Core::KVS::DefaultSave& Save() {
    return *Core::KVS::DefaultSave::Instance();
}

}  // namespace

void AndroidCloudSavePlatform::SavedGame::SetData(const std::string& bytes, ICloudSaveFactory& factory) {
    Profile = bytes.empty() ? nullptr : std::make_shared<CloudProfile>(bytes, false, factory);
}

std::string AndroidCloudSavePlatform::QueuedTask::ToString() const {
    // Indexed by the enum's numeric value, so the names must keep the order of State.
    static constexpr const char* states[] = {"NotStarted", "Started", "Finished"};
    return Format("{0} [{1}]", Type == Kind::LoadTask ? "LoadTask" : "SaveTask",
                  states[static_cast<int>(CurrentState)]);
}

std::string AndroidCloudSavePlatform::GetFilename() {
    return Core::Parameters::BundleIdentifier();
}

void AndroidCloudSavePlatform::Initialise() {
    m_isLoaded = false;
    m_isInitialised = false;
    m_tasks.clear();
    const auto last = Save().GetString(LastUploadedKey);
    if (last.empty()) return;
    CloudSaveLog::Log("lastSavedData: {0}", last);
    const auto parsed = Json::Parse(last);
    CloudSaveLog::Log("parsedData: {0}", parsed.Dump());
    // Restores the identifier that StoreLocalReference saved, so that a cloud copy changed since
    // the last run is noticed.
    m_lastSavedProfile = Factory().CreateBlankIdentifier();
    m_lastSavedProfile->PopulateFromData(parsed.Members());
}

Task<> AndroidCloudSavePlatform::Load() {
    auto& games = ISavedGames::Current();
    CloudSaveLog::Log("CloudSaveManager.Load authenticated: {0}", games.IsSignedIn());
    while (!games.IsSignedIn() && !Factory().IsQuitting()) co_await NextFrame();
    if (games.IsSignedIn()) {
        // Started without waiting, so Load itself ends before the cloud copy has been read. The
        // loop above ends only on sign-in or quitting, which is why the other branch gives up.
        LoadInner(false, nullptr, {});
    } else {
        SetDestroyed();
    }
}

Task<> AndroidCloudSavePlatform::LoadInner(bool thenSave, CloudProfilePtr profile, std::string description) {
    if (thenSave) {
        auto& games = ISavedGames::Current();
        CloudSaveLog::Log("CloudSaveManager.LoadThenSave authenticated: {0}", games.IsSignedIn());
        while (!games.IsSignedIn() && !Factory().IsQuitting()) co_await NextFrame();
        if (!games.IsSignedIn()) {
            SetDestroyed();
            co_return;
        }
    }
    // Cleared before the load is queued, because AddTask can open the file at once and its
    // callbacks set the flag again; clearing it later could erase that signal and leave the loop
    // below waiting. m_isInitialised goes up now so that a SaveCurrent during the load joins the
    // queue instead of starting a second load.
    m_isLoaded = false;
    m_isInitialised = true;
    auto load = std::make_shared<QueuedTask>(QueuedTask{QueuedTask::Kind::LoadTask});
    AddTask(load);
    if (thenSave) {
        // Queued behind the load and started once EndTask has closed it. Its stamp dates from
        // before the load, so a cloud choice made during the load cancels this save.
        AddTask(MakeSaveTask(profile, description));
    }
    while (!m_isLoaded) co_await NextFrame();
    CloudSaveLog::Log(thenSave ? "AndroidCloudSavePlatform.LoadThenSave loading complete"
                               : "AndroidCloudSavePlatform.Load loading complete");
    EndTask(load);
    FireCloudSaveChanged();
}

void AndroidCloudSavePlatform::SaveCurrent() {
    const auto local = LocalCopy();
    const auto description = Factory().GetSaveDescription();
    CloudSaveLog::Log("SaveCurrent (identifier): {0}",
                      local->CloudIdentifier() ? local->CloudIdentifier()->ToString() : "null");
    if (m_isInitialised) {
        CloudSaveLog::Log("SaveTask starting ---------------");
        AddTask(MakeSaveTask(local, description));
        CloudSaveLog::Log("SaveTask created ---------------");
    } else {
        // Saving before any load would overwrite a cloud copy that was never compared, so the load
        // goes first.
        LoadInner(true, local, description);
    }
}

AndroidCloudSavePlatform::TaskPtr AndroidCloudSavePlatform::MakeSaveTask(CloudProfilePtr profile,
                                                                         std::string description) const {
    auto task = std::make_shared<QueuedTask>(QueuedTask{QueuedTask::Kind::SaveTask});
    task->Profile = std::move(profile);
    task->Description = std::move(description);
    // Stamps the save with the number of cloud choices so far: made at 0 and run after one choice,
    // it meets 1 in SaveInternal and is dropped as stale.
    task->CloudChoices = m_cloudChoices;
    return task;
}

// Counts waiting saves only, not the running one. AddTask drops an older waiting save for a newer
// one, so repeated saving doesn't pile up here.
int AndroidCloudSavePlatform::PendingSaves() const {
    return static_cast<int>(std::ranges::count_if(m_tasks, [](const TaskPtr& task) {
        return task->Type == QueuedTask::Kind::SaveTask && task->CurrentState == QueuedTask::State::NotStarted;
    }));
}

void AndroidCloudSavePlatform::AddTask(TaskPtr task) {
    const auto before = m_tasks.size();
    // A new task replaces those of its type that are waiting or finished; a started one stays.
    // With one save running and one waiting, a third removes the waiting one, so the newest state
    // is uploaded next. The caller of a removed load isn't stranded, since it polls m_isLoaded and
    // holds its own pointer. EndTask only marks tasks as finished, so this is also where those
    // leave the list.
    std::erase_if(m_tasks, [&](const TaskPtr& queued) {
        return queued->Type == task->Type && queued->CurrentState != QueuedTask::State::Started;
    });
    const auto removed = before - m_tasks.size();
    if (task->Type == QueuedTask::Kind::SaveTask) {
        m_tasks.push_back(std::move(task));
        CloudSaveLog::Log("CloudSaveManager.AddTask(SaveTask): Num Removed {0}", removed);
        ExecuteNextTask();
        return;
    }
    const bool inProgress = std::ranges::any_of(m_tasks, [](const TaskPtr& queued) {
        return queued->Type == QueuedTask::Kind::LoadTask && queued->CurrentState == QueuedTask::State::Started;
    });
    CloudSaveLog::Log("CloudSaveManager.AddTask(LoadTask): Num Removed {0}, In Progress: {1}", removed, inProgress);
    if (inProgress) {
        // The running load serves this one too; the caller waits for the same handshake.
        task->CurrentState = QueuedTask::State::Finished;
        return;
    }
    m_tasks.push_back(std::move(task));
    ExecuteNextTask();
}

void AndroidCloudSavePlatform::ExecuteNextTask() {
    const bool started = std::ranges::any_of(
        m_tasks, [](const TaskPtr& task) { return task->CurrentState == QueuedTask::State::Started; });
    if (Factory().IsQuitting()) {
        // A running task is left to finish; EndTask then marks the platform destroyed.
        if (!started) SetDestroyed();
        CloudSaveLog::Log("CloudSaveManager.ExecuteNextTask game is quitting - do nothing");
        return;
    }
    if (started) {
        CloudSaveLog::Log("CloudSaveManager.ExecuteNextTask task in progress. Count: {0}", m_tasks.size());
        return;
    }
    const auto next = std::ranges::find_if(
        m_tasks, [](const TaskPtr& task) { return task->CurrentState == QueuedTask::State::NotStarted; });
    if (next == m_tasks.end()) return;
    // Copied out of the list because starting the task can add others, which may erase elements or
    // move them under the iterator.
    const auto task = *next;
    CloudSaveLog::Log("CloudSaveManager.ExecuteNextTask starting {0}. Count: {1}", task->ToString(), m_tasks.size());
    if (Destroyed()) {
        task->CurrentState = QueuedTask::State::Finished;
        return;
    }
    // Marked before the launch, so that an AddTask made from within it finds a running task and
    // doesn't start a second. A load is ended by the LoadInner that waits for it, a save by
    // SaveInternal.
    task->CurrentState = QueuedTask::State::Started;
    if (task->Type == QueuedTask::Kind::LoadTask) {
        OpenSavedGame(false, nullptr);
    } else {
        SaveInternal(task);
    }
}

void AndroidCloudSavePlatform::EndTask(const TaskPtr& task) {
    CloudSaveLog::Log("CloudSaveManager.EndTask {0}", task->ToString());
    task->CurrentState = QueuedTask::State::Finished;
    if (Factory().IsQuitting()) {
        SetDestroyed();
    } else {
        ExecuteNextTask();
    }
}

void AndroidCloudSavePlatform::OpenSavedGame(bool forSave, CloudProfilePtr taskProfile, const std::string& fileName) {
    // The service may answer after the platform is gone, so the callbacks check this handle before
    // touching it.
    const Handle<AndroidCloudSavePlatform> self(this);
    ISavedGames::Current().Open(
        fileName,
        [self, forSave, taskProfile](const ISavedGames::Resolver& resolver, const ISavedGames::Version& original,
                                     const ISavedGames::Version& unmerged) {
            if (!self) return;
            self->ResolveGamesServiceConflict(resolver, original, unmerged);
            auto& resolved = self->m_resolvedProfile;
            // When saving, a resolved copy is dropped if it isn't valid or if the profile to save
            // compares greater. A result of 1 drops it; 0 or -1 keeps it, and ReadAfterOpen then
            // passes it to ResolveServerData. The resolver has already been answered, so this only
            // changes what is compared next.
            if (forSave && resolved &&
                (!resolved->IsValid() ||
                 (taskProfile && taskProfile->CloudIdentifier() &&
                  taskProfile->CloudIdentifier()->CompareTo(*resolved->Profile->CloudIdentifier()) >= 1))) {
                resolved.reset();
            }
        },
        [self](Status status, const ISavedGames::Metadata& metadata) {
            if (self) self->OnSavedGameOpened(status, metadata);
        });
}

// Picks one of the two versions the service reports: a valid one beats an invalid one, and of two
// valid ones the greater identifier wins. An order of -1 takes unmerged; 0 or 1 keeps original.
void AndroidCloudSavePlatform::ResolveGamesServiceConflict(const ISavedGames::Resolver& resolver,
                                                           const ISavedGames::Version& original,
                                                           const ISavedGames::Version& unmerged) {
    auto first = std::make_unique<SavedGame>(SavedGame{original.metadata, nullptr});
    auto second = std::make_unique<SavedGame>(SavedGame{unmerged.metadata, nullptr});
    first->SetData(original.data, Factory());
    second->SetData(unmerged.data, Factory());
    CloudSaveLog::Log("CloudSaveManager.ResolveConflict:\noriginal: {0}\nunmerged: {1}", first->ToString(),
                      second->ToString());
    bool chooseUnmerged;
    if (!first->IsValid() && second->IsValid()) {
        CloudSaveLog::Log("CloudSaveManager.ResolveConflict original is not valid. Choosing unmerged");
        chooseUnmerged = true;
    } else if (!first->IsValid()) {
        CloudSaveLog::Log("CloudSaveManager.ResolveConflict original and unmerged - both are INVALID");
        m_resolvedProfile.reset();
        // No version can be offered to the resolver here, so the flag is set directly to release
        // whoever waits for the load.
        m_isLoaded = true;
        return;
    } else if (!second->IsValid()) {
        CloudSaveLog::Log("CloudSaveManager.ResolveConflict unmerged is not valid. Choosing original");
        chooseUnmerged = false;
    } else {
        const int order = first->Profile->CloudIdentifier()->CompareTo(*second->Profile->CloudIdentifier());
        CloudSaveLog::Log(order < 0   ? "CloudSaveManager.ResolveConflict original < unmerged. Choosing unmerged"
                          : order > 0 ? "CloudSaveManager.ResolveConflict original > unmerged. Choosing original"
                                      : "CloudSaveManager.ResolveConflict original and unmerged are equal");
        chooseUnmerged = order < 0;
    }
    m_resolvedProfile = chooseUnmerged ? std::move(second) : std::move(first);
    resolver(m_resolvedProfile->Metadata);
}

void AndroidCloudSavePlatform::OnSavedGameOpened(Status status, const ISavedGames::Metadata& metadata) {
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpened status: {0}", StatusName(status));
    if (status != Status::Success) {
        // A failed open never gets as far as reading, so the wait has to be ended here.
        m_isLoaded = true;
        return;
    }
    ReadAfterOpen(metadata);
}

Task<> AndroidCloudSavePlatform::ReadAfterOpen(ISavedGames::Metadata metadata) {
    // Creates m_currentProfile if there is none, so that the read callback has a place for the
    // bytes.
    UpdateProfileMetadata(metadata);
    CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal: Last Cloud Save Description: {0}",
                      metadata.description);
    auto read = std::make_shared<std::optional<Status>>();
    const Handle<AndroidCloudSavePlatform> self(this);
    ISavedGames::Current().Read(metadata, [self, read](Status status, const std::string& bytes) {
        if (self && status == Status::Success && self->m_currentProfile) {
            self->m_currentProfile->SetData(bytes, self->Factory());
        }
        CloudSaveLog::Log("CloudSaveManager.OnSavedGameDataRead status: {0}", StatusName(status));
        *read = status;
    });
    while (!*read) co_await NextFrame();
    m_readFailed = **read != Status::Success;

    if (m_resolvedProfile && m_resolvedProfile->IsValid()) {
        // Moving it out uses the resolved copy once, so a later open doesn't meet it again. It
        // takes over the metadata of the game just opened, since SaveInternal checks that
        // metadata's open state and Commit writes with it.
        auto resolved = std::move(m_resolvedProfile);
        const auto cloud = resolved->Profile;
        resolved->Metadata = m_currentProfile ? m_currentProfile->Metadata : resolved->Metadata;
        m_currentProfile = std::move(resolved);
        co_await ResolveServerData(cloud);
    } else if (m_currentProfile && m_currentProfile->IsValid()) {
        const auto cloud = m_currentProfile->Profile;
        CloudSaveLog::Log("CloudSaveManager.OnSavedGameOpenedInternal Profiles:\nLocal: {0}\nCloud: {1}",
                          m_lastSavedProfile ? m_lastSavedProfile->ToString() : "null", cloud->ToString());
        // Without a reference the value is 2, which counts as a mismatch like any nonzero result.
        // After the player chose the local copy the reference is gone too, and
        // m_forceNoConflictResolution then keeps the same question from coming up again for one
        // open.
        const int comparison = m_lastSavedProfile ? cloud->CloudIdentifier()->CompareTo(*m_lastSavedProfile) : 2;
        if (comparison != 0 && !m_forceNoConflictResolution) {
            CloudSaveLog::Log(
                "CloudSaveManager.OnSavedGameOpenedInternal: LastSavedProfile does not MATCH - "
                "conflict. ComparisonResult: {0}",
                comparison);
            co_await ResolveServerData(cloud);
        } else {
            CloudSaveLog::Log(
                "CloudSaveManager.OnSavedGameOpenedInternal: LastSavedProfile is a match to loaded "
                "profile (or m_forceNoConflictResolution is true)");
            m_forceNoConflictResolution = false;
        }
    }
    // Set last, so that waiting tasks go on only once the conflict handling above has returned.
    m_isLoaded = true;
}

Task<> AndroidCloudSavePlatform::SaveInternal(TaskPtr task) {
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: attempting to save: \n{0}", task->Profile->ToString());
    // A game still open from an earlier load is used as it is; otherwise it is opened and compared
    // first.
    if (!m_currentProfile || !m_currentProfile->Metadata.isOpen) {
        m_isLoaded = false;
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: opening file");
        OpenSavedGame(true, task->Profile);
        while (!m_isLoaded) co_await NextFrame();
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal loading complete");
        FireCloudSaveChanged();
    }
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: CurrentProfile: \n{0}",
                      m_currentProfile ? m_currentProfile->ToString() : "null");
    if (!m_currentProfile || !m_currentProfile->Metadata.isOpen) {
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.SaveInternal: Attempting to save when we have not loaded a valid "
            "save. Ignore");
    } else if (m_readFailed) {
        // What the cloud holds was never read, so never compared: close it, so that the next save reads it again.
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: the cloud copy could not be read. Ignore");
        m_currentProfile->Metadata.isOpen = false;
    } else if (m_cloudChoices != task->CloudChoices) {
        // The player took the cloud copy meanwhile: this copy holds the state that the choice replaced.
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: the cloud copy was chosen. Dropping this save");
    } else if (m_currentProfile->IsValid() && m_lastSavedProfile &&
               m_currentProfile->Profile->CloudIdentifier()->CompareTo(*m_lastSavedProfile) != 0) {
        CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: Server data conflict detected");
        // This save isn't committed even if the player picks the local copy; OnConflictResolved
        // queues a fresh one, which starts after this task ends.
        co_await ResolveServerData(m_currentProfile->Profile);
    } else {
        co_await Commit(task);
    }
    // The branches above all come here, dropped saves included, because ExecuteNextTask starts
    // nothing while a task counts as started.
    EndTask(task);
}

Task<bool> AndroidCloudSavePlatform::Commit(TaskPtr task) {
    m_isSaving = true;
    CloudSaveLog::Log("AndroidCloudSavePlatform.SaveInternal: to save: ID {0}",
                      task->Profile->CloudIdentifier() ? task->Profile->CloudIdentifier()->ToString() : "null");
    co_await WaitEndOfFrame();
    // m_profileTimestamp holds the played time found at the first open, to which this run's
    // seconds are added. With 2 hours found and 600 seconds running, the commit records 2:10:00.
    const ISavedGames::Update update{
        task->Description,
        m_profileTimestamp.value_or(TimeSpan()) + TimeSpan(0, 0, static_cast<int>(Clock::RealSeconds())),
        Factory().GetAndroidSaveImage()};
    const auto blob = task->Profile->CreateSaveBlob();
    if (blob.empty()) Device::ICrashReporter::Current().ReportNonFatal("No binary data when creating save blob.");
    const auto metadata = m_currentProfile->Metadata;
    CloudSaveLog::Log(
        "AndroidCloudSavePlatform.SaveInternal committing over: Desc: {0}, IsOpen: {1}, SIZE: {2}, "
        "Meta: \n{3}",
        task->Description, metadata.isOpen ? "open" : "closed", blob.size(), m_currentProfile->ToString());
    auto answer = std::make_shared<std::optional<std::pair<Status, ISavedGames::Metadata>>>();
    ISavedGames::Current().Commit(metadata, update, blob, [answer](Status status, const ISavedGames::Metadata& meta) {
        *answer = std::pair(status, meta);
    });
    while (!*answer) co_await NextFrame();
    const auto [status, committed] = **answer;
    CloudSaveLog::Log(std::string("AndroidCloudSavePlatform.SaveInternal status: ") + StatusName(status));
    const bool success = status == Status::Success;
    if (success) {
        // The metadata, the reference and the current profile move together to what was just
        // committed, so the next save compares as equal. After a failed commit they stay, and
        // comparison goes on against the previous upload.
        UpdateProfileMetadata(committed);
        StoreLocalReference(task->Profile->CloudIdentifier());
        m_currentProfile->SetData(blob, Factory());
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.SaveInternal committed: Desc: {0}, IsOpen: {1}, SIZE: {2}, "
            "Meta: \n{3}",
            committed.description, committed.isOpen ? "open" : "closed", blob.size(), m_currentProfile->ToString());
    }
    m_isSaving = false;
    co_return success;
}

void AndroidCloudSavePlatform::StoreLocalReference(const std::shared_ptr<ICloudSaveIdentifier>& identifier) {
    m_lastSavedProfile = identifier;
    Save().SetString(LastUploadedKey, identifier ? Json(identifier->ToDictionary()).Dump() : "");
}

void AndroidCloudSavePlatform::UpdateProfileMetadata(const std::optional<ISavedGames::Metadata>& metadata) {
    if (!metadata) {
        CloudSaveLog::Log("UpdateProfileMetadata: Clearing metadata");
        m_currentProfile.reset();
        m_profileTimestamp.reset();
        return;
    }
    CloudSaveLog::Log("UpdateProfileMetadata: Open: {0}, LastModifiedTimestamp: {1}", metadata->isOpen,
                      metadata->lastModified.ToString());
    if (!m_currentProfile) m_currentProfile = std::make_unique<SavedGame>();
    m_currentProfile->Metadata = *metadata;
    // Kept from the first metadata only, because a commit's own total already includes this run.
    // After a commit at 600 seconds recorded 2:10, starting from that at 900 seconds would give
    // 2:25 instead of 2:15.
    if (!m_profileTimestamp) m_profileTimestamp = metadata->totalPlayedTime;
}

void AndroidCloudSavePlatform::OnConflictResolved(CloudProfilePtr chosen) {
    CloudSaveLog::Log("AndroidCloudSavePlatform.OnConflictResolved: Profile chosen: {0}", chosen->ToString());
    if (chosen->IsLocal) {
        // The flag and the reset must come before AddTask, which may start the save at once: with
        // no reference, SaveInternal skips its comparison and commits over the cloud copy.
        m_forceNoConflictResolution = true;
        m_lastSavedProfile.reset();
        AddTask(MakeSaveTask(chosen, Factory().GetSaveDescription()));
    } else {
        CloudSaveLog::Log(
            "AndroidCloudSavePlatform.OnConflictResolved: User chose cloud data, update local information");
        // Outdates the saves made before this choice. The cloud copy's identifier then becomes the
        // reference, so later checks see a match.
        ++m_cloudChoices;
        StoreLocalReference(chosen->CloudIdentifier());
    }
    ACloudSavePlatform::OnConflictResolved(chosen);
}

void AndroidCloudSavePlatform::ShowSaveSelectionUI() {
    CloudSaveLog::Log("CloudSaveManager.ShowUIInternal launching saved game UI");
    const Handle<AndroidCloudSavePlatform> self(this);
    ISavedGames::Current().ShowPicker(
        {.title = Factory().GetAndroidPopupTitle(), .maxShown = 1, .allowCreate = false, .allowDelete = true},
        [self](ISavedGames::PickStatus status, const ISavedGames::Metadata& picked) {
            if (self && status == ISavedGames::PickStatus::Picked) self->LoadGameFromUI(picked);
        });
}

Task<> AndroidCloudSavePlatform::LoadGameFromUI(ISavedGames::Metadata picked) {
    CloudSaveLog::Log("CloudSaveManager.ShowUIInternal current profile: {0} {1}, selected game: {2}",
                      m_currentProfile ? m_currentProfile->Metadata.fileName : std::string("null"),
                      m_currentProfile ? m_currentProfile->ToString() : std::string("null"), picked.description);
    CloudSaveLog::Log("CloudSaveManager.ShowUIInternal loading from file: {0}", picked.fileName);
    UpdateProfileMetadata(picked);
    m_isLoaded = false;
    // Until the picked game has been read, what the current copy holds is the old game's, never the picked one's.
    m_readFailed = true;
    // Opened directly rather than through the queue, with the same m_isLoaded handshake. If the
    // open or the read fails, m_readFailed ends up true and the current profile isn't announced as
    // the choice.
    OpenSavedGame(false, nullptr, picked.fileName);
    const Handle<AndroidCloudSavePlatform> self(this);
    while (self && !m_isLoaded) co_await NextFrame();
    if (!self) co_return;
    CloudSaveLog::Log("AndroidCloudSavePlatform.LoadGameFromUI loading complete");
    if (!m_readFailed && m_currentProfile && m_currentProfile->IsValid()) {
        FireCloudConflictResolved(m_currentProfile->Profile);
    }
    FireCloudSaveChanged();
}

void AndroidCloudSavePlatform::DeleteAllSaves() {
    CloudSaveLog::Log("AndroidCloudSavePlatform.DeleteAllSaves");
    // The callback uses no member, so it needs no handle. Deletions are requested without waiting
    // for their results, so the logged number counts requests.
    ISavedGames::Current().FetchAll([](Status status, const std::vector<ISavedGames::Metadata>& all) {
        if (status != Status::Success || all.empty()) return;
        for (const auto& game : all) ISavedGames::Current().Delete(game);
        CloudSaveLog::Log("AndroidCloudSavePlatform.FetchAllSaves SavesDeleted: {0}", all.size());
    });
}

}  // namespace Ombrel::CloudSave
