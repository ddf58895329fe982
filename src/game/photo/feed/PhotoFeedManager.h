#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/photos/PhotoData.h"

class Texture;

/// The photo records that the game server has sent this run: the player's own, which it also keeps in the profile so
/// that the next start has them without asking, and any other player's that a reply carried. It holds the images
/// rendered from them for the views. It is `GameContext`'s `PhotoFeedManager`.
///
/// Records are replaced, and images released, while views still show them: views keep the `shared_ptr`s they were
/// given.
class PhotoFeedManager : public Component, public IPhotoLibrary {
public:
    /// A cached record whose text is longer than this is not one of ours, and is skipped.
    static constexpr std::size_t MAX_CACHED_PHOTO_BYTES = 256 * 1024;

    /// Whether the start-up is over: the own photos are loaded, from the cache or the server. It stays true.
    bool Initialised() const { return m_initialised; }
    /// In arrival order after a cache load; by id, highest first, after each photo message. The feed screen sorts it by
    /// date taken, in place.
    const std::vector<PhotoDataPtr>& AllPhotoData() const { return m_allPhotoData; }
    std::vector<PhotoDataPtr>& AllPhotoData() { return m_allPhotoData; }

    /// Raised after each photo message has been applied.
    Event<> OnPhotoDataUpdated;

    PhotoDataPtr GetPhoto(int photoID) const override;
    /// The record's image, or null while it has none; then a render is asked for, once until the images are flushed.
    /// Views call it each frame until an image comes.
    std::shared_ptr<Texture> TryGetPhoto(const PhotoDataPtr& data) override;
    /// The record's image if it has one, without asking for a render.
    std::shared_ptr<Texture> FindPhoto(const PhotoDataPtr& data) const;
    /// A view that no longer shows the record gives up the render it asked for, while it still waits, so that photos
    /// scrolled past cost nothing. The next `TryGetPhoto` asks again.
    void CancelPhoto(const PhotoDataPtr& data);
    /// A view that has made what it shows from the record's image lets the image go. The next `TryGetPhoto` renders it
    /// again; a view that holds the image keeps it.
    void ReleasePhoto(const PhotoDataPtr& data);
    /// Called by the renderer with a record's image.
    void AddPhoto(const PhotoData& data, std::shared_ptr<Texture> image);
    /// Releases every image; the records stay.
    void FlushPhotoCache();
    /// Forgets every record, cached object and image, but leaves the profile's cache as it is.
    void ClearAll();

    /// True when the cache held at least one record.
    bool LoadCache();
    /// Writes the own photos to the profile and saves it.
    void WriteCache();
    /// Asks the server for the whole list again; nothing is cleared first.
    void ForceRedownloadPhotoFeed();
    Routine GetPhotoFeed();
    /// The cache, or the server when the cache is empty.
    void ReloadCashe();

    /// The own photos exactly as the server sent them, in arrival order.
    const Json::Array& CachedPhotos() const { return m_photoCache; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    Routine StartUp();
    Routine Render(PhotoDataPtr data);

    void OnPhotoReceived(const Json::Object& photo);
    void OnPhotoListReceived(const Json::Array& photos);
    void Unpack(const Json& photo);
    void Sort();

    std::vector<PhotoDataPtr> m_allPhotoData;
    std::map<int, std::shared_ptr<Texture>> m_photoStorage;
    Json::Array m_photoCache;
    std::set<int> m_photoIDCache;
    bool m_initialised = false;
};
