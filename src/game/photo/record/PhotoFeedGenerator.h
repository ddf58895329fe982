#pragma once

#include <deque>
#include <map>

#include "engine/render/Texture.h"
#include "game/model/photos/PhotoData.h"
#include "lib/content/bundles/BundleResourceField.h"
#include "lib/core/async/AsyncOperation.h"
#include "lib/ui/flow/UIView.h"

class Animator;
class Camera;
class CatVisualsMaterial;
class ImageGraphic;
class PostProcessVolume;
class RawImage;
class RectTransform;
class RenderTarget;
class SanctuaryPropSpace;
class SanctuaryRoomScreen;
namespace Data {
struct PropData;
}

/// One of the renderer's cats, with what the renderer needs of it.
class PhotoFeedGeneratorCat : public Component {
public:
    static void Describe(Type<PhotoFeedGeneratorCat>& type);

    const Handle<::Animator>& Animator() const { return m_animator; }
    const Handle<CatVisualsMaterial>& Visuals() const { return m_visuals; }

protected:
    void OnCreate() override;

private:
    Handle<::Animator> m_animator;
    Handle<CatVisualsMaterial> m_visuals;
};

/// Turns photo records into pictures on this device, one at a time. Out of the player's sight, on a layer of its own,
/// it rebuilds the photographed scene: a copy of the room's background and lights, copies of the props of the record,
/// and its cats with their genes and poses. Its camera takes the record's place, renders once, and the crop is read
/// back; the stickers are then drawn over it by a second, interface camera. So a photo looks the same from any room,
/// after any change of furniture, and on another player's device.
///
/// Requests queue: a record the player holds goes to the front, a server photo to the back. When the queue runs dry
/// the renderer lets go of the props and stickers it loaded. Loads that never finish are given up after a time limit,
/// and the photo is rendered without them.
class PhotoFeedGenerator : public UIScreen {
public:
    using ImagePtr = std::shared_ptr<Texture>;

    /// Completes with the picture, or null when the record cannot be rendered.
    class RenderPhotoJob : public Ombrel::Core::Async::AsyncOperation<ImagePtr> {
    public:
        RenderPhotoJob(PhotoDataPtr photo, PackedPhotoPtr record)
            : PhotoData(std::move(photo)), PackedPhotoData(std::move(record)) {}

        const PhotoDataPtr PhotoData;
        const PackedPhotoPtr PackedPhotoData;
    };
    using JobPtr = std::shared_ptr<RenderPhotoJob>;

    struct Cache {
        int PropID = -1;
        Vec3 Position{0};
        Vec3 Rotation{0};
        Handle<SceneObject> Instance;
    };

    static void Describe(Type<PhotoFeedGenerator>& type);
    static PhotoFeedGenerator* Instance();

    /// Joins the back of the queue, unless a waiting job holds the same photo already, whose job is then returned.
    JobPtr RenderPhoto(PhotoDataPtr data);
    /// Takes a record's job out of the queue while it waits, and completes it without a picture. One that is being
    /// rendered finishes. True if one was waiting.
    bool CancelPhoto(int photoID);
    /// Goes to the front of the queue. `Centered` crops records older than version 5 about the screen's middle, for
    /// every job that the queue's run serves.
    JobPtr RenderPhoto(PackedPhotoPtr packedData, bool Centered);

    /// The picture of the job being finished.
    const ImagePtr& Tex() const { return m_tex; }
    bool IsIdle() const { return !m_running && m_dataQueue.empty(); }
    std::size_t QueuedCount() const { return m_dataQueue.size(); }
    std::size_t CachedPropCount() const { return m_propCache.size(); }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    struct Sticker {
        const SpriteResourceField* field = nullptr;
        std::shared_ptr<bool> loaded;
    };

    void StartQueue(bool centred);
    Routine RenderQueuedPhotos(bool CentredPhoto);
    Routine RenderItem(PackedPhotoPtr data, int photoVersion, bool CentredPhoto);
    Routine RenderStickers(PackedPhotoPtr data, PixelRect maskRect);
    Routine WaitLoaded(Task<> loading, std::string what);
    Routine LoadProp(std::shared_ptr<const Data::PropData> prop);

    bool CanRender(const PackedPhotoData& data) const;
    void CopyRoom(const SanctuaryRoomScreen& room);
    void ClearRoom();
    Handle<SceneObject> PropCopy(const SanctuaryPropSpace& space, const PackedPhotoData::FurnitureSpotData& spot);
    void PoseCat(PhotoFeedGeneratorCat& cat, const PackedPhotoData::CatPhotoData& data) const;
    void EnsureRenderTexture();
    ImagePtr ReadBack(const PixelRect& rect) const;
    void RenderWith(Camera& camera);
    void HideCats() const;
    Routine Tidy();

    // Set in the scene.
    Handle<Camera> m_camera;
    std::vector<Handle<PhotoFeedGeneratorCat>> m_cats;
    Handle<RectTransform> m_canvas;
    Handle<RectTransform> m_aperture_1_15;
    bool m_cleanup = true;
    Handle<RawImage> m_rawImage;
    Handle<ImageGraphic> m_stickerImage;
    Handle<Camera> m_uiCamera;
    /// In unscaled seconds: how long a prop, a sticker or a cat's coat may take to load.
    float m_loadTimeLimit = 10;

    std::deque<JobPtr> m_dataQueue;
    bool m_running = false;
    bool m_shuttingDown = false;
    ImagePtr m_tex;
    std::shared_ptr<RenderTarget> m_reuseableRenderTexture;
    int m_cachedRoomID = -1;
    std::vector<Handle<SceneObject>> m_backgroundObjects;
    Handle<SceneObject> m_postProcessVolume;
    /// By furniture spot, whose identity outlives a room's visit.
    std::map<const SanctuaryPropSpace*, Cache> m_propCache;
    std::vector<Handle<SceneObject>> m_activeProps;
    std::vector<std::shared_ptr<const Data::PropData>> m_loadedProps;
    std::map<int, const SpriteResourceField*> m_stickerCache;
    std::vector<Sticker> m_stickerList;
    std::vector<Handle<ImageGraphic>> m_stickerImages;
    /// The photo being rendered failed, and completes without a picture.
    bool m_failed = false;
};
