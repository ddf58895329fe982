/*
 * Emulates a saved-game service with one JSON file per game, in a folder derived from the player's
 * id. A game goes through `Open` and then `Read` or `Commit`, which refuse metadata not marked
 * open. A commit made from an outdated version goes to a `.conflict` file beside the `.save`, and
 * the next `Open` that brings a conflict callback settles the two. Answers go through `Later`, so
 * a caller is not called back before its own call has returned. The picker is built on `FetchAll`
 * and `Delete` and reports once.
 */
#include "device/desktop/DesktopSavedGames.h"

#include <algorithm>
#include <cstdlib>

#include "device/IGamesService.h"
#include "device/desktop/DesktopDialog.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/base/Crypto.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Answers come on a later frame, as the service's do.
Task<> Later(std::function<void()> answer) {
    // The function is a by-value parameter, so it lives in the coroutine across this wait, after
    // the caller's own variables are gone. For the same reason the lambdas passed in capture by
    // value.
    co_await NextFrame();
    answer();
}

struct Stored {
    ISavedGames::Metadata metadata;
    std::string data;
};

std::optional<Stored> ReadFile(const Files::Path& file) {
    const auto text = Files::Read(file);
    if (!text) return std::nullopt;
    const auto json = Json::Parse(*text);
    auto data = Crypto::FromBase64(json["data"].StringOr());
    // A file that is no JSON object, or whose data is not Base64, counts as no saved game at all.
    // The other fields fall back to defaults instead.
    if (!json.IsObject() || !data) return std::nullopt;
    Stored stored;
    // The name comes from the file, not from its contents, so a renamed file is a renamed game.
    stored.metadata.fileName = file.stem().string();
    stored.metadata.description = json["description"].StringOr();
    stored.metadata.totalPlayedTime = TimeSpan(json["played_ticks"].LongOr(0));
    stored.metadata.lastModified = DateTime(json["modified_ticks"].LongOr(0), DateTimeKind::Utc);
    stored.metadata.version = json["version"].LongOr(0);
    stored.data = std::move(*data);
    return stored;
}

bool WriteFile(const Files::Path& file, const Stored& stored) {
    // Neither the name nor `isOpen` is written: the first is the file's own name, and the second
    // belongs to a session, so `Open` sets it anew.
    const Json json = JsonObject{{"description", stored.metadata.description},
                                 {"played_ticks", stored.metadata.totalPlayedTime.Ticks()},
                                 {"modified_ticks", stored.metadata.lastModified.Ticks()},
                                 {"version", stored.metadata.version},
                                 {"data", Crypto::ToBase64(stored.data)}};
    return Files::WriteDurably(file, json.Dump());
}

/// Only plain names: a saved game's name never leaves the player's folder.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

std::string Describe(const ISavedGames::Metadata& game) {
    // Whole minutes, split below: 135 minutes read as "2 h 15 min".
    const auto minutes = static_cast<long long>(game.totalPlayedTime.TotalMinutes());
    return (game.description.empty() ? game.fileName : game.description) + "\nSaved " +
           game.lastModified.ToString("yyyy-MM-dd HH:mm") + " UTC, played " + std::to_string(minutes / 60) + " h " +
           std::to_string(minutes % 60) + " min";
}

}  // namespace

/// The phone's saved-game list: the newest games with what they say and when they were saved; pick one, delete one or
/// cancel.
class DesktopSavedGames::Picker final : public DesktopDialog {
public:
    Picker(DesktopSavedGames& games, ISavedGames::PickerOptions options,
           std::function<void(PickStatus, Metadata)> picked)
        : m_games(games), m_options(std::move(options)), m_picked(std::move(picked)) {}

    void Show(std::vector<Metadata> all) {
        // Newest first, so that the cut below drops the oldest games and `front()` is the newest.
        // A negative `maxShown` counts as 0.
        std::ranges::sort(all, [](const auto& a, const auto& b) { return a.lastModified > b.lastModified; });
        if (all.size() > static_cast<size_t>(std::max(m_options.maxShown, 0)))
            all.resize(std::max(m_options.maxShown, 0));
        // `Press` maps button numbers back to this list, so it has to match the "Load" buttons in
        // number and order.
        m_shown = std::move(all);
        Face face{m_options.title, m_shown.empty() ? "No saved games" : "", {}};
        for (const auto& game : m_shown) {
            if (!face.body.empty()) face.body += "\n\n";
            face.body += Describe(game);
            face.buttons.push_back("Load");
        }
        // The order of the buttons is what `Press` decodes. With three games and deletion allowed,
        // 0 to 2 load, 3 deletes and 4 cancels; without deletion, 3 cancels.
        if (m_options.allowDelete && !m_shown.empty()) face.buttons.push_back("Delete");
        face.buttons.push_back("Cancel");
        SetFace(std::move(face));
        Open();
    }

    void Press(int button) override {
        if (button >= 0 && static_cast<size_t>(button) < m_shown.size()) {
            Finish(PickStatus::Picked, m_shown[button]);
        } else if (m_options.allowDelete && !m_shown.empty() && static_cast<size_t>(button) == m_shown.size()) {
            // Deleting takes the newest shown; the list then shows what is left.
            m_games.Delete(m_shown.front());
            // The answer comes on a later frame, when this picker may have been replaced and
            // destroyed, hence the handle.
            m_games.FetchAll([self = Handle<Picker>(this)](Status, std::vector<Metadata> rest) {
                if (self) self->Show(std::move(rest));
            });
        } else {
            Finish(PickStatus::Cancelled, {});
        }
    }

    void Dismiss() override { Finish(PickStatus::Cancelled, {}); }

    void Finish(PickStatus status, Metadata game) {
        Close();
        // The callback is taken out first, so a second `Finish` closes the dialog again but
        // reports nothing. `ShowPicker` relies on this when it dismisses a picker that has already
        // ended. The explicit null is needed because a moved-from function has no guaranteed
        // state.
        auto picked = std::move(m_picked);
        m_picked = nullptr;
        if (picked) Later([picked, status, game] { picked(status, game); });
    }

private:
    DesktopSavedGames& m_games;
    ISavedGames::PickerOptions m_options;
    std::function<void(PickStatus, Metadata)> m_picked;
    std::vector<Metadata> m_shown;
};

ISavedGames& ISavedGames::Current() {
    return DesktopSavedGames::Instance();
}

DesktopSavedGames& DesktopSavedGames::Instance() {
    static Resettable<DesktopSavedGames> instance;
    return *instance;
}

Files::Path DesktopSavedGames::Folder() {
    if (const char* folder = std::getenv("VELMORA_SAVED_GAMES"); folder && *folder) return folder;
    return Files::DataFolder().parent_path() / "velmora-saved-games";
}

bool DesktopSavedGames::IsSignedIn() const {
    return m_signedIn && !IGamesService::Current().PlayerId().empty();
}

Files::Path DesktopSavedGames::PlayerFolder() const {
    // Hashing turns an id with any characters into a valid folder name. The first 32 hex digits
    // are 128 bits of the hash. Changing this derivation would leave existing saved games in a
    // folder that is no longer looked at.
    return Folder() / Crypto::ToHex(Crypto::Sha256(IGamesService::Current().PlayerId())).substr(0, 32);
}

void DesktopSavedGames::Open(const std::string& name, OnConflict conflict,
                             std::function<void(Status, Metadata)> opened) {
    if (!Usable() || !PlainName(name)) {
        // The status is settled now and not when the answer is delivered, so signing in or out
        // meanwhile does not change it. A bad name or a failing service gives `Failure` while
        // signed in.
        Later([opened, status = IsSignedIn() ? Status::Failure : Status::NotSignedIn] { opened(status, {}); });
        return;
    }
    const auto file = PlayerFolder() / (name + ".save");
    const auto unmergedFile = PlayerFolder() / (name + ".conflict");
    // Reads the file when it runs, so after a conflict it reports the winner just written. A name
    // without a file also opens with `Success`; its first commit creates the file.
    auto answer = [file, name, opened] {
        auto stored = ReadFile(file).value_or(Stored{});
        stored.metadata.fileName = name;
        stored.metadata.isOpen = true;
        opened(Status::Success, stored.metadata);
    };
    const auto original = ReadFile(file);
    const auto unmerged = ReadFile(unmergedFile);
    // Without a conflict callback the `.save` is opened and the `.conflict` file stays for a later
    // `Open`.
    if (!original || !unmerged || !conflict) {
        Later(answer);
        return;
    }
    // Two devices committed from one version: the player's game picks which stays.
    Later([=] {
        conflict(
            [=](const Metadata& chosen) {
                // The choice is recognised by its version alone; one that does not match the
                // unmerged game keeps the original.
                const auto& kept = chosen.version == unmerged->metadata.version ? *unmerged : *original;
                auto winner = kept;
                // The winner gets a version above both, so a device that still holds either one is
                // found to be behind at its next commit. Versions 5 and 6 give 7.
                winner.metadata.version = std::max(original->metadata.version, unmerged->metadata.version) + 1;
                WriteFile(file, winner);
                std::error_code ignored;
                std::filesystem::remove(unmergedFile, ignored);
                answer();
            },
            {original->metadata, original->data}, {unmerged->metadata, unmerged->data});
    });
}

void DesktopSavedGames::Read(const Metadata& game, std::function<void(Status, std::string)> read) {
    if (!Usable() || !PlainName(game.fileName) || !game.isOpen) {
        Later([read] { read(Status::Failure, {}); });
        return;
    }
    // The data is read now and delivered later. A game that was opened but not yet committed has
    // no file and reads as empty data with `Success`.
    const auto stored = ReadFile(PlayerFolder() / (game.fileName + ".save"));
    Later([read, data = stored ? stored->data : std::string()] { read(Status::Success, data); });
}

void DesktopSavedGames::Commit(const Metadata& game, const Update& update, const std::string& data,
                               std::function<void(Status, Metadata)> committed) {
    if (!Usable() || !PlainName(game.fileName) || !game.isOpen) {
        Later([committed] { committed(Status::Failure, {}); });
        return;
    }
    const auto file = PlayerFolder() / (game.fileName + ".save");
    const auto current = ReadFile(file);
    Stored stored{game, data};
    stored.metadata.description = update.description;
    stored.metadata.totalPlayedTime = update.playedTime;
    stored.metadata.lastModified = DateTime::UtcNow();
    // The metadata handed back is closed, so another commit needs another `Open`.
    stored.metadata.isOpen = false;
    // Two devices open version 4 and the first commits version 5. The second still holds 4, so its
    // game is written to `.conflict` as version 6, and the `.save` stays as it is. It is told
    // `Success` all the same. With no file yet, nobody can be behind.
    const bool behind = current && current->metadata.version != game.version;
    stored.metadata.version = (current ? current->metadata.version : 0) + 1;
    // Another device committed since this one opened: keep both for the next open to settle.
    const bool written = WriteFile(behind ? PlayerFolder() / (game.fileName + ".conflict") : file, stored);
    // The cover goes beside the game it shows, where a file browser can show it too.
    if (written && !behind && !update.coverPng.empty()) {
        Files::WriteDurably(PlayerFolder() / (game.fileName + ".png"), update.coverPng);
    }
    Later([committed, written, metadata = stored.metadata] {
        committed(written ? Status::Success : Status::Failure, metadata);
    });
}

void DesktopSavedGames::FetchAll(std::function<void(Status, std::vector<Metadata>)> fetched) {
    std::vector<Metadata> all;
    std::error_code error;
    if (Usable()) {
        // With the error code, a folder that does not exist yet gives an empty list instead of an
        // exception, and the status is still `Success`.
        for (const auto& entry : std::filesystem::directory_iterator(PlayerFolder(), error)) {
            if (entry.path().extension() != ".save") continue;
            // Files that cannot be parsed are left out of the list.
            if (auto stored = ReadFile(entry.path())) all.push_back(stored->metadata);
        }
    }
    Later([fetched, all, status = Usable() ? Status::Success : Status::Failure] { fetched(status, all); });
}

void DesktopSavedGames::Delete(const Metadata& game) {
    if (!Usable() || !PlainName(game.fileName)) return;
    // A game without a conflict or a cover is normal, so missing files are no error. Leaving the
    // `.conflict` behind would confront a new game of the same name with the old one.
    std::error_code ignored;
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".save"), ignored);
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".conflict"), ignored);
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".png"), ignored);
}

void DesktopSavedGames::ShowPicker(const PickerOptions& options, std::function<void(PickStatus, Metadata)> picked) {
    if (!Usable()) {
        Later([picked] { picked(PickStatus::Failure, {}); });
        return;
    }
    // A second request replaces a picker still open, as the phone shows one list at a time.
    if (m_picker) m_picker->Dismiss();
    m_picker = std::make_shared<Picker>(*this, options, std::move(picked));
    // The weak pointer lets a list that arrives for a replaced picker go nowhere. The dialog opens
    // only when the list is there.
    FetchAll([picker = std::weak_ptr<Picker>(m_picker)](Status status, std::vector<Metadata> all) {
        auto shown = picker.lock();
        if (!shown) return;
        if (status == Status::Success) {
            shown->Show(std::move(all));
        } else {
            shown->Finish(PickStatus::Failure, {});
        }
    });
}

}  // namespace Device
