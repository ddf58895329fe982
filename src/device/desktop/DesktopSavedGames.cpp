#include "device/desktop/DesktopSavedGames.h"

#include <cstdlib>

#include "device/IGamesService.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/base/Crypto.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Answers come on a later frame, as the service's do.
Task<> Later(std::function<void()> answer) {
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
    if (!json.IsObject() || !data) return std::nullopt;
    Stored stored;
    stored.metadata.fileName = file.stem().string();
    stored.metadata.description = json["description"].StringOr();
    stored.metadata.totalPlayedTime = TimeSpan(json["played_ticks"].LongOr(0));
    stored.metadata.lastModified = DateTime(json["modified_ticks"].LongOr(0), DateTimeKind::Utc);
    stored.metadata.version = json["version"].LongOr(0);
    stored.data = std::move(*data);
    return stored;
}

bool WriteFile(const Files::Path& file, const Stored& stored) {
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

}  // namespace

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
    return Folder() / Crypto::ToHex(Crypto::Sha256(IGamesService::Current().PlayerId())).substr(0, 32);
}

void DesktopSavedGames::Open(const std::string& name, OnConflict conflict,
                             std::function<void(Status, Metadata)> opened) {
    if (!Usable() || !PlainName(name)) {
        Later([opened, status = IsSignedIn() ? Status::Failure : Status::NotSignedIn] { opened(status, {}); });
        return;
    }
    const auto file = PlayerFolder() / (name + ".save");
    const auto unmergedFile = PlayerFolder() / (name + ".conflict");
    auto answer = [file, name, opened] {
        auto stored = ReadFile(file).value_or(Stored{});
        stored.metadata.fileName = name;
        stored.metadata.isOpen = true;
        opened(Status::Success, stored.metadata);
    };
    const auto original = ReadFile(file);
    const auto unmerged = ReadFile(unmergedFile);
    if (!original || !unmerged || !conflict) {
        Later(answer);
        return;
    }
    // Two devices committed from one version: the player's game picks which stays.
    Later([=] {
        conflict(
            [=](const Metadata& chosen) {
                const auto& kept = chosen.version == unmerged->metadata.version ? *unmerged : *original;
                auto winner = kept;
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
    stored.metadata.isOpen = false;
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
        for (const auto& entry : std::filesystem::directory_iterator(PlayerFolder(), error)) {
            if (entry.path().extension() != ".save") continue;
            if (auto stored = ReadFile(entry.path())) all.push_back(stored->metadata);
        }
    }
    Later([fetched, all, status = Usable() ? Status::Success : Status::Failure] { fetched(status, all); });
}

void DesktopSavedGames::Delete(const Metadata& game) {
    if (!Usable() || !PlainName(game.fileName)) return;
    std::error_code ignored;
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".save"), ignored);
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".conflict"), ignored);
    std::filesystem::remove(PlayerFolder() / (game.fileName + ".png"), ignored);
}

}  // namespace Device
