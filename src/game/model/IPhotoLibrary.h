#pragma once

#include <memory>

class PhotoData;
class Texture;

/// The photo records that the game server has sent this run, and their images, as the folders below the photos ask
/// for them. The photo feed implements it, and is found in `GameContext::PhotoFeedManager`.
class IPhotoLibrary {
public:
    virtual ~IPhotoLibrary() = default;

    /// Null for a photo that it does not hold.
    virtual std::shared_ptr<const PhotoData> GetPhoto(int photoID) const = 0;
    /// The record's image, or null while it has none; then a render is asked for, once until the images are flushed.
    /// Views call it each frame until an image comes.
    virtual std::shared_ptr<Texture> TryGetPhoto(const std::shared_ptr<const PhotoData>& data) = 0;
};
