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
};

}  // namespace Device
