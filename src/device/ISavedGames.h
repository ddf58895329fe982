#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"

namespace Device {

/// The platform's saved games of the signed-in player. Every answer comes later, on the main loop.
class ISavedGames {
public:
    enum class Status { Success = 1, Failure = -1, NotSignedIn = -2 };
    /// How the saved-game picker closed.
    enum class PickStatus { Picked = 1, Cancelled = 0, Failure = -1 };

    struct Metadata {
        std::string fileName;
        std::string description;
        bool isOpen = false;
        TimeSpan totalPlayedTime;
        DateTime lastModified;
        /// The version it was opened at; a commit from an older one is a conflict.
        std::int64_t version = 0;
    };

    struct Update {
        std::string description;
        TimeSpan playedTime;
        std::string coverPng;
    };

    struct Version {
        Metadata metadata;
        std::string data;
    };

    struct PickerOptions {
        std::string title;
        int maxShown = 1;
        bool allowCreate = false;
        bool allowDelete = true;
    };

    /// Picks the version to go on with.
    using Resolver = std::function<void(const Metadata& chosen)>;
    using OnConflict = std::function<void(Resolver resolver, const Version& original, const Version& unmerged)>;

    static ISavedGames& Current();
    virtual ~ISavedGames() = default;

    virtual bool IsSignedIn() const = 0;
    virtual void Open(const std::string& name, OnConflict conflict, std::function<void(Status, Metadata)> opened) = 0;
    virtual void Read(const Metadata& game, std::function<void(Status, std::string)> read) = 0;
    /// The game must be open; a commit closes it.
    virtual void Commit(const Metadata& game, const Update& update, const std::string& data,
                        std::function<void(Status, Metadata)> committed) = 0;
    virtual void FetchAll(std::function<void(Status, std::vector<Metadata>)> fetched) = 0;
    virtual void Delete(const Metadata& game) = 0;
    /// The platform's own list of the player's saved games; the picked one comes back closed, to be opened by name.
    virtual void ShowPicker(const PickerOptions& options, std::function<void(PickStatus, Metadata)> picked) = 0;
};

}  // namespace Device
