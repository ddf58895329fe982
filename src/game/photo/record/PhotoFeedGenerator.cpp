/*
 * Draws photos again from their records, off to the side of the live sanctuary. RenderPhoto queues
 * a job, and one routine takes the jobs in turn: it shows copies of the room and its props,
 * dresses and poses the cat rigs, renders them into a shared target, reads the crop back, and
 * draws stickers over it in a second pass. The result passes through m_tex to the job, which is
 * completed with null when nothing could be drawn. Copies are kept between photos and hidden after
 * each one. When the queue runs dry the routine tidies up, and a new run waits until that is done.
 */
#include "game/photo/record/PhotoFeedGenerator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/render/effects/PostProcessVolume.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "game/model/cats/CatGenes.h"
#include "game/model/cats/CatVisuals.h"
#include "game/photo/record/PhotoCapture.h"
#include "game/photo/record/PhotoGenerationUtils.h"
#include "game/sanctuary/ambience/LightCrossfader.h"
#include "game/sanctuary/cats/placement/CatSpawnPickerParent.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/sanctuary/rooms/SanctuaryRoomScreen.h"
#include "lib/content/bundles/AssetBundleManager.h"

namespace {

// Set on the generator's first frame and cleared when it is destroyed, so callers of Instance must
// expect null.
Resettable<Handle<PhotoFeedGenerator>> s_instance;

/// Copies live on a layer of their own, which only the render camera draws: the sanctuary is on layer 0, and the
/// interface's 3D stages on another.
int PhotoLayer() {
    static const int layer = Layers::Index("Photo");
    return layer;
}
/// Where a copied light that lit layer 8 shines instead.
constexpr int PhotoLightLayer = 29;

/// Puts a copy on the photo layer and keeps it from acting as the original: it is touched by nobody, seats no cat,
/// and plays nothing by itself.
void MakeInert(SceneObject& copy) {
    copy.SetLayerRecursively(PhotoLayer());
    for (const auto& light : copy.GetComponentsInChildren<Light>(Inactive::Include)) {
        const LayerMask old = light->CullingMask();
        // The mask is built anew, and every layer but 0 and 8 is dropped from it, so that a copied
        // light cannot brighten the live sanctuary. A light on layers 0, 5 and 8 ends with the
        // photo layer and 29; one on layer 5 alone lights nothing.
        LayerMask mask{0};
        if (old.Contains(0)) mask.bits |= LayerMask::Of(PhotoLayer()).bits;
        if (old.Contains(8)) mask.bits |= LayerMask::Of(PhotoLightLayer).bits;
        light->SetCullingMask(mask);
    }
    // Inactive children are included here and below, because a part that is hidden now could be
    // switched on later and act like the original.
    for (const auto& collider : copy.GetComponentsInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);
    for (const auto& point : copy.GetComponentsInChildren<CatSpawnPoint>(Inactive::Include)) {
        point->Object().SetActive(false);
    }
    for (const auto& picker : copy.GetComponentsInChildren<CatSpawnPickerParent>(Inactive::Include)) {
        picker->SetEnabled(false);
    }
    for (const auto& fader : copy.GetComponentsInChildren<LightCrossfaderManager>(Inactive::Include)) {
        fader->SetEnabled(false);
    }
    for (const auto& fader : copy.GetComponentsInChildren<LightCrossfader>(Inactive::Include)) fader->SetEnabled(false);
    for (const auto& clip : copy.GetComponentsInChildren<ClipPlayer>(Inactive::Include)) {
        clip->SetPlaysAutomatically(false);
        // Turning off automatic play does not end a clip that already runs, so it is stopped as
        // well.
        clip->Stop();
    }
}

// The squared distance is compared, so the limit of 1e-10 means 0.00001 units. For rotations it
// compares the angles as written: 0 and 360 degrees count as different, which costs a fresh copy
// but not a wrong picture.
bool SamePlace(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

/// Whether every gene of the record's cat is one this game knows; an unknown one would draw a cat nobody took.
bool HasKnownGenes(const PackedPhotoData::CatPhotoData& cat) {
    const CatGenes* genes = cat.Genes.get();
    // A record without genes fails too, which lets RenderItem dereference them once CanRender has
    // passed.
    return genes && genes->Pattern && genes->Eye && genes->Body && genes->Primary && genes->Secondary &&
           genes->Personality;
}

}  // namespace

VELMORA_TYPE(PhotoFeedGeneratorCat)

void PhotoFeedGeneratorCat::Describe(Type<PhotoFeedGeneratorCat>&) {}

void PhotoFeedGeneratorCat::OnCreate() {
    // The type needs its leading colons, as the class has a method of the same name that hides it.
    m_animator = GetComponentInChildren<::Animator>(Inactive::Include);
    m_visuals = GetComponentInChildren<CatVisualsMaterial>(Inactive::Include);
}

VELMORA_TYPE(PhotoFeedGenerator)

void PhotoFeedGenerator::Describe(Type<PhotoFeedGenerator>& type) {
    type.Base<UIScreen>()
        .Required("camera", &PhotoFeedGenerator::m_camera)
        .Required("cats", &PhotoFeedGenerator::m_cats)
        .Required("canvas", &PhotoFeedGenerator::m_canvas)
        .Required("aperture", &PhotoFeedGenerator::m_aperture_1_15)
        .Optional("cleanup", &PhotoFeedGenerator::m_cleanup)
        .Required("rawImage", &PhotoFeedGenerator::m_rawImage)
        .Required("stickerImage", &PhotoFeedGenerator::m_stickerImage)
        .Required("uiCamera", &PhotoFeedGenerator::m_uiCamera)
        .Optional("loadTimeLimit", &PhotoFeedGenerator::m_loadTimeLimit);
}

PhotoFeedGenerator* PhotoFeedGenerator::Instance() {
    return s_instance->Get();
}

void PhotoFeedGenerator::OnFirstFrame() {
    *s_instance = this;
    for (const auto& cat : m_cats) {
        cat->Object().SetActive(false);
        // With a speed of 0 the animators never advance by themselves, so a cat holds the exact
        // moment that its record gives until PoseCat sets another.
        if (cat->Animator()) cat->Animator()->SetSpeed(0);
    }
    m_stickerImage->Object().SetActive(false);
    m_rawImage->Object().SetActive(false);
    EnsureRenderTexture();
}

void PhotoFeedGenerator::OnDestroy() {
    // Another generator may have taken the place already, and must not be cleared by the one that
    // leaves.
    if (s_instance->Get() == this) *s_instance = nullptr;
    // The copies go before the templates they were made from are unloaded.
    for (const auto& [space, cache] : m_propCache) {
        if (cache.Instance) cache.Instance->Destroy();
    }
    for (const auto& prop : m_loadedProps) prop->Template.Unload();
    for (const auto& [id, field] : m_stickerCache) {
        if (field) field->Unload();
    }
}

PhotoFeedGenerator::JobPtr PhotoFeedGenerator::RenderPhoto(PhotoDataPtr data) {
    if (!data) return nullptr;
    // Asking again for a photo that still waits returns the same job, so it is drawn once for all
    // who asked. The job being drawn has left the queue and is not found here, so a request at
    // that moment queues a second one.
    for (const JobPtr& waiting : m_dataQueue) {
        if (waiting->PhotoData && waiting->PhotoData->ID() == data->ID()) return waiting;
    }
    auto job = std::make_shared<RenderPhotoJob>(data, data->PackedPhotoData());
    m_dataQueue.push_back(job);
    StartQueue(true);
    return job;
}

bool PhotoFeedGenerator::CancelPhoto(int photoID) {
    const auto waiting = std::ranges::find_if(
        m_dataQueue, [photoID](const JobPtr& job) { return job->PhotoData && job->PhotoData->ID() == photoID; });
    if (waiting == m_dataQueue.end()) return false;
    // The job is held here because erasing it drops the queue's reference. It is completed with
    // null so that whoever waits for it is released.
    const JobPtr job = *waiting;
    m_dataQueue.erase(waiting);
    job->CompleteWithData(nullptr);
    return true;
}

PhotoFeedGenerator::JobPtr PhotoFeedGenerator::RenderPhoto(PackedPhotoPtr packedData, bool Centered) {
    auto job = std::make_shared<RenderPhotoJob>(nullptr, std::move(packedData));
    // A bare record goes ahead of everything that waits, while feed photos join at the back. It
    // has no PhotoData, and is therefore cropped as one of the current version.
    m_dataQueue.push_front(job);
    StartQueue(Centered);
    return job;
}

void PhotoFeedGenerator::StartQueue(bool centred) {
    // One routine at most works through the queue, as the rigs, the camera and m_tex are shared. A
    // job added while it runs is picked up by its loop.
    if (m_running) return;
    m_running = true;
    StartRoutine(RenderQueuedPhotos(centred));
}

Routine PhotoFeedGenerator::RenderQueuedPhotos(bool CentredPhoto) {
    // The run before may still be tidying away copies and templates, and drawing must not begin
    // while they are being taken down.
    co_await WaitWhile([this] { return m_shuttingDown; });

    while (!m_dataQueue.empty()) {
        const JobPtr job = m_dataQueue.front();
        m_dataQueue.pop_front();
        // Cleared for each job, so that one that fails is completed with null and not with the
        // picture before it.
        m_tex = nullptr;
        const int version = job->PhotoData ? job->PhotoData->DataVersion() : PhotoData::CURRENT_DATA_VERSION;
        if (job->PackedPhotoData) co_await RenderItem(job->PackedPhotoData, version, CentredPhoto);
        if (m_tex) {
            m_tex->SetName(job->PhotoData ? Format("Photo: {0}", job->PhotoData->ID()) : "Queued Custom Photo");
        }
        job->CompleteWithData(m_tex);
        // One photo a frame, so that a grid filling up keeps its frame rate, and a photo scrolled past before its
        // turn can still be taken out of the queue.
        if (!m_dataQueue.empty()) co_await NextFrame();
    }

    // The order matters: m_running drops before the tidy-up, so a request that arrives during it
    // starts a routine of its own, which waits for m_shuttingDown. With m_running still set, that
    // job would stay in the queue with no loop left to take it.
    m_running = false;
    m_shuttingDown = true;
    HideCats();
    co_await Tidy();
    m_shuttingDown = false;
}

Routine PhotoFeedGenerator::Tidy() {
    // Only the prop and sticker caches depend on m_cleanup. The room copy stays either way, and
    // the next run uses it again if its first photo is of the same room.
    if (m_cleanup) {
        for (const auto& [space, cache] : m_propCache) {
            if (cache.Instance) cache.Instance->Destroy();
        }
        m_propCache.clear();
        // The frame between lets the destroyed copies go before their templates are unloaded.
        co_await NextFrame();
        for (const auto& prop : m_loadedProps) prop->Template.Unload();
        m_loadedProps.clear();
        for (const auto& [id, field] : m_stickerCache) {
            if (field) field->Unload();
        }
        m_stickerCache.clear();
        co_await NextFrame();
    }
    if (auto* bundles = Ombrel::AssetBundles::AssetBundleManager::Instance()) co_await bundles->UnloadUnusedAssets();
}

bool PhotoFeedGenerator::CanRender(const PackedPhotoData& data) const {
    for (const auto& cat : data.Cats) {
        // One missing cat or unknown gene turns down the whole photo, so that no picture shows
        // fewer or other cats than were taken.
        if (cat && HasKnownGenes(*cat)) continue;
        Log::Error(LogID::PHOTO, "Photo record has cat {0} with a gene this game does not know, not rendered",
                   cat ? cat->CatID : -1);
        return false;
    }
    return true;
}

Routine PhotoFeedGenerator::RenderItem(PackedPhotoPtr data, int photoVersion, bool CentredPhoto) {
    const RoomManager* rooms = GameContext::Instance()->RoomManager.Get();
    const Handle<SanctuaryRoomScreen> room = rooms ? rooms->GetRoom(data->RoomID) : nullptr;
    // Leaving early here or below keeps m_tex null, which is how the queue learns that there is no
    // picture.
    if (!room) {
        Log::Error(LogID::PHOTO, "Photo record is of room {0}, which the sanctuary lacks", data->RoomID);
        co_return;
    }
    if (!CanRender(*data)) co_return;

    // One room is kept at a time, so a run of photos from the same room copies it once, while
    // photos that alternate between two rooms copy it at every change.
    if (room->RoomID() != m_cachedRoomID) CopyRoom(*room);
    for (const auto& copy : m_backgroundObjects) copy->SetActive(true);
    if (m_postProcessVolume) m_postProcessVolume->SetActive(true);

    if (!m_activeProps.empty()) {
        Log::Error(LogID::PHOTO, "m_activeProps still contains {0} items, this should not be the case",
                   m_activeProps.size());
        m_activeProps.clear();
    }

    // The room's spots are the record's places; the live furniture in them does not matter.
    for (const Handle<SanctuaryPropSpace>& space : room->PropSpaces()) {
        if (!space) continue;
        // Furniture recorded for a spot that the room no longer has is never looked up, and so is
        // left out of the photo.
        const auto spot = std::ranges::find(data->Furniture, space->ID(), &PackedPhotoData::FurnitureSpotData::SpotID);
        if (spot == data->Furniture.end()) continue;
        if (spot->PropID < 0) {
            Log::Info(LogID::DATA, "No Prop data found for ID {0}", spot->PropID);
            continue;
        }
        const auto prop = Data::PropDatabase::Instance()->GetPropByID(spot->PropID);
        if (!prop) {
            Log::Error(LogID::DATA, "No Prop data found for ID {0}", spot->PropID);
            continue;
        }
        const auto cached = m_propCache.find(space.Get());
        // A spot's copy is used again only if the prop and its whole pose match. If one photo has
        // prop 40 in a spot and the next has 41, or 40 turned round, a new copy replaces the old
        // one.
        if (cached != m_propCache.end() && cached->second.Instance && cached->second.PropID == spot->PropID &&
            SamePlace(cached->second.Position, spot->Position) && SamePlace(cached->second.Rotation, spot->Rotation)) {
            cached->second.Instance->SetActive(true);
            m_activeProps.push_back(cached->second.Instance);
            continue;
        }
        co_await LoadProp(prop);
        // The wait may have ended by its time limit, so the template has to be checked before
        // PropCopy clones it.
        if (!prop->Template.Resource()) {
            Log::Warning(LogID::PHOTO, "Prop {0} did not load, the photo is rendered without it", spot->PropID);
            continue;
        }
        // The room's spot may have gone while the prop loaded.
        if (!space) continue;
        const Handle<SceneObject> copy = PropCopy(*space, *spot);
        m_activeProps.push_back(copy);
    }

    m_camera->Object().SetPosition(data->CamPos);
    m_camera->Object().SetEulerAngles(data->CamRot);
    m_camera->SetFieldOfView(data->CamFov);

    if (data->Cats.size() > m_cats.size()) {
        Log::Warning(LogID::DATA, "More cat data stored than visuals, data will be truncated");
    }
    for (std::size_t i = 0; i < m_cats.size(); ++i) {
        PhotoFeedGeneratorCat& cat = *m_cats[i];
        // Rigs beyond the record's cats are hidden, since they may still show the last photo's:
        // with 5 rigs and 2 cats, those at 2, 3 and 4 go.
        if (i >= data->Cats.size()) {
            cat.Object().SetActive(false);
            continue;
        }
        cat.Object().SetActive(true);
        CatVisuals visuals;
        visuals.UpdateFrom(*data->Cats[i]->Genes);
        visuals.UpdateKitten(data->Cats[i]->IsKitten);
        cat.Visuals()->Initialise(visuals, false, true);
        // Unscaled time lets the limit run out even while game time is slowed or paused, so one
        // coat cannot hold up the queue for good.
        const float deadline = Clock::UnscaledTime() + m_loadTimeLimit;
        co_await WaitWhile([&cat, deadline] {
            return cat.Visuals() && cat.Visuals()->IsLoading() && Clock::UnscaledTime() < deadline;
        });
        if (cat.Visuals()->IsLoading()) {
            Log::Warning(LogID::PHOTO, "The coat of cat {0} took too long, the photo shows it as it is",
                         data->Cats[i]->CatID);
        }
        PoseCat(cat, *data->Cats[i]);
    }

    // The window may have changed its size during the waits above, and the crop is measured
    // against the size it has now.
    EnsureRenderTexture();
    // The camera is on just for this picture. Nothing from here to switching it off waits for a
    // frame, so it never draws by itself.
    m_camera->SetEnabled(true);
    RenderWith(*m_camera);

    const Rect crop = photoVersion < PhotoData::CURRENT_DATA_VERSION
                          ? PhotoGenerationUtils::CalculateMaskRect_1_14(*data, CentredPhoto, *m_canvas)
                          : PhotoGenerationUtils::CalculateMaskRect_1_15(*m_canvas, *m_aperture_1_15);
    // The casts cut off fractions: a crop at 10.7 with a width of 200.9 becomes 10 and 200. The
    // sticker pass reads back this same rectangle, so both pictures have one size.
    const PixelRect pixels{static_cast<int>(crop.x), static_cast<int>(crop.y), static_cast<int>(crop.width),
                           static_cast<int>(crop.height)};
    m_tex = ReadBack(pixels);
    m_camera->SetEnabled(false);
    if (!m_tex) Log::Error(LogID::DATA, "Error generating render texture, output is still null");

    if (m_tex && !data->Stickers.empty()) co_await RenderStickers(data, pixels);

    // The props are hidden but stay in m_propCache, ready for the next photo that has them in the
    // same place.
    for (const auto& prop : m_activeProps) {
        if (prop) prop->SetActive(false);
    }
    m_activeProps.clear();
    for (const auto& copy : m_backgroundObjects) copy->SetActive(false);
    if (m_postProcessVolume) m_postProcessVolume->SetActive(false);
}

Routine PhotoFeedGenerator::LoadProp(std::shared_ptr<const Data::PropData> prop) {
    // Every load takes a reference, which the tidy-up gives back.
    m_loadedProps.push_back(prop);
    co_await WaitLoaded(prop->Template.Load(), prop->Name());
}

// The task and the name are taken by value because the routine outlives the call: the wait refers
// to its own copy of the task. Running out of time is only logged, so callers must check for the
// resource themselves.
Routine PhotoFeedGenerator::WaitLoaded(Task<> loading, std::string what) {
    const float deadline = Clock::UnscaledTime() + m_loadTimeLimit;
    co_await WaitUntil([&loading, deadline] { return loading.IsComplete() || Clock::UnscaledTime() >= deadline; });
    if (!loading.IsComplete()) Log::Warning(LogID::PHOTO, "Gave up waiting for {0} to load", what);
}

void PhotoFeedGenerator::CopyRoom(const SanctuaryRoomScreen& room) {
    ClearRoom();
    for (const Handle<SceneObject>& original : room.BackgroundObjects()) {
        if (!original) continue;
        const Handle<SceneObject> copy = original->Clone(&Object());
        // The copy hangs under the generator, so the original's place in the world is set again
        // after cloning.
        copy->SetPosition(original->Position());
        copy->SetRotation(original->Rotation());
        MakeInert(*copy);
        copy->SetActive(false);
        m_backgroundObjects.push_back(copy);
    }
    if (const auto& volume = room.PostProcessFX()) {
        m_postProcessVolume = volume->Object().Clone(&Object());
        m_postProcessVolume->SetPosition(volume->Object().Position());
        m_postProcessVolume->SetRotation(volume->Object().Rotation());
        m_postProcessVolume->SetActive(false);
    }
    // Marked only when the copy is complete; ClearRoom sets it to -1, so a cleared room is not
    // taken for a cached one.
    m_cachedRoomID = room.RoomID();
}

void PhotoFeedGenerator::ClearRoom() {
    for (const auto& copy : m_backgroundObjects) {
        if (copy) copy->Destroy();
    }
    m_backgroundObjects.clear();
    if (m_postProcessVolume) m_postProcessVolume->Destroy();
    m_postProcessVolume = nullptr;
    m_cachedRoomID = -1;
}

Handle<SceneObject> PhotoFeedGenerator::PropCopy(const SanctuaryPropSpace& space,
                                                 const PackedPhotoData::FurnitureSpotData& spot) {
    const auto prop = Data::PropDatabase::Instance()->GetPropByID(spot.PropID);
    // The template must be loaded by now, which RenderItem checks just before it calls this.
    const Handle<SceneObject> copy = prop->Template.Resource()->Clone(&Object());
    MakeInert(*copy);
    copy->SetRotation(Maths::FromEuler(spot.Rotation));
    copy->SetLocalPosition(spot.Position);

    // A spot without an entry gets an empty one here. An entry that already has a copy is one
    // whose prop or pose did not match, and that copy is destroyed before it is replaced.
    Cache& entry = m_propCache[&space];
    if (entry.Instance) {
        Log::Warning(LogID::PHOTO, "Overwriting prop {0} in the propcache", spot.PropID);
        entry.Instance->Destroy();
    }
    entry = {spot.PropID, spot.Position, spot.Rotation, copy};
    return copy;
}

void PhotoFeedGenerator::PoseCat(PhotoFeedGeneratorCat& cat, const PackedPhotoData::CatPhotoData& data) const {
    cat.Object().SetPosition(data.Position);
    cat.Object().SetEulerAngles(data.Rotation);
    if (const auto& animator = cat.Animator()) {
        PhotoCapture::RestorePose(data, *animator);
        // A step of zero makes the animator take on the restored states at once without moving
        // past the recorded time.
        animator->Update(0);
    }
    cat.Visuals()->ApplyKitten(true);
}

void PhotoFeedGenerator::EnsureRenderTexture() {
    const Window* window = Window::Current();
    if (!window) return;
    const PixelSize size = window->RenderSize();
    // The target is made anew only when the window's size changes. Without a window the old one
    // stays, or none at all, which ReadBack answers with null.
    if (m_reuseableRenderTexture && m_reuseableRenderTexture->Size() == size) return;
    m_reuseableRenderTexture = std::make_shared<RenderTarget>(size, RenderTargetOptions{.depth = true});
}

void PhotoFeedGenerator::RenderWith(Camera& camera) {
    camera.SetTarget(m_reuseableRenderTexture);
    // The lights of the active scene come first, and the photo's are in this one.
    const Handle lastActive = &Scenes::Active();
    Scenes::SetActive(Object().GetScene());
    camera.Render();
    // The game's own scene is put back right after the render, or the sanctuary would go on with
    // this scene's lights.
    if (lastActive) Scenes::SetActive(*lastActive);
    camera.SetTarget(nullptr);
}

PhotoFeedGenerator::ImagePtr PhotoFeedGenerator::ReadBack(const PixelRect& rect) const {
    if (!m_reuseableRenderTexture || rect.width <= 0 || rect.height <= 0) return nullptr;
    // The format has no alpha, so the finished photo is opaque whatever the render left there.
    Image pixels = m_reuseableRenderTexture->ReadPixels(rect).Converted(PixelFormat::Rgb8);
    if (pixels.IsEmpty()) return nullptr;
    return std::make_shared<Texture>(std::move(pixels), TextureOptions{.mipmaps = false});
}

// Lays the photo on the canvas with the stickers above it, renders the interface camera into the
// same target, and reads the same rectangle again. It needs m_tex from the camera pass.
Routine PhotoFeedGenerator::RenderStickers(PackedPhotoPtr data, PixelRect maskRect) {
    m_rawImage->Object().SetActive(true);
    m_rawImage->SetTexture(m_tex);
    m_stickerList.clear();

    const Handle<StickerDatabase> database = StickerDatabase::Instance();
    std::vector<Task<>> loads;
    for (const PackedPhotoData::StickerData& sticker : data->Stickers) {
        auto cached = m_stickerCache.find(sticker.ID);
        if (cached == m_stickerCache.end()) {
            const auto* entry = database ? database->GetSticker(sticker.ID) : nullptr;
            const SpriteResourceField* field = entry ? &entry->SpriteResource : nullptr;
            // A sticker that the database lacks is cached as null. Each id is loaded once for as
            // long as it is cached, even if a photo has it twice, which matches the single unload
            // in Tidy.
            cached = m_stickerCache.emplace(sticker.ID, field).first;
            if (field) loads.push_back(field->Load());
        }
        // Every sticker gets an entry, known or not, so that an index means the same sticker here
        // and in the record.
        m_stickerList.push_back({cached->second, nullptr});
    }
    // All loads have been started by now and run side by side, but each wait has a time limit of
    // its own.
    for (Task<>& load : loads) co_await WaitLoaded(std::move(load), "a sticker");

    for (std::size_t j = 0; j < m_stickerList.size(); ++j) {
        const SpriteResourceField* field = m_stickerList[j].field;
        const auto sprite = field ? field->Resource() : nullptr;
        if (!sprite) continue;
        if (j >= m_stickerImages.size()) {
            const Handle<SceneObject> copy = m_stickerImage->Object().Clone(&m_rawImage->Object());
            m_stickerImages.push_back(copy->GetComponent<ImageGraphic>());
        }
        const PackedPhotoData::StickerData& sticker = data->Stickers[j];
        ImageGraphic& image = *m_stickerImages[j];
        image.Object().SetActive(true);
        image.SetSprite(sprite);
        RectTransform& rect = image.GetRectTransform();
        rect.SetAnchoredPosition(sticker.Position);
        image.Object().SetLocalScale(Vec3(sticker.Scale));
        image.Object().SetLocalRotation(Maths::AngleAxis(sticker.Angle, Maths::Forward));
    }

    // The picture is read back in whole pixels, and the photo drawn over every one of them: laid where its crop
    // fell between pixels, its edge rows would keep the camera's clear colour, a dark line along the photo.
    RectTransform& photo = m_rawImage->GetRectTransform();
    const Vec2 offsetMin = photo.OffsetMin(), offsetMax = photo.OffsetMax();
    const Rect drawn = photo.ScreenRect();
    if (const float pixelsPerUnit = m_rawImage->ScaleFactor(); pixelsPerUnit > 0 && !drawn.IsEmpty()) {
        const Vec2 low{static_cast<float>(maskRect.x), static_cast<float>(maskRect.y)};
        const Vec2 high = low + Vec2(static_cast<float>(maskRect.width), static_cast<float>(maskRect.height));
        // Screen pixels are divided by the canvas scale to give offsets. At scale 2, a photo drawn
        // from 10.6 to 210.2 with a mask from 10 to 209 moves its low edge by -0.3 and its high
        // edge by -0.6.
        photo.SetOffsets(offsetMin + (low - drawn.Min()) / pixelsPerUnit,
                         offsetMax + (high - drawn.Max()) / pixelsPerUnit);
    }
    // Drawn at once: rendering the interface camera lays its canvas out first.
    RenderWith(*m_uiCamera);
    // If nothing can be read back, m_tex keeps the photo without its stickers.
    if (auto picture = ReadBack(maskRect)) m_tex = std::move(picture);
    // The offsets return to their first values, so that the shifts do not add up from photo to
    // photo.
    photo.SetOffsets(offsetMin, offsetMax);

    for (const auto& image : m_stickerImages) {
        // The images are kept for the next photo, but let go of their sprites, which Tidy may
        // unload.
        image->SetSprite(nullptr);
        image->Object().SetActive(false);
    }
    m_rawImage->SetTexture(nullptr);
    m_rawImage->Object().SetActive(false);
}

void PhotoFeedGenerator::HideCats() const {
    for (const auto& cat : m_cats) {
        if (cat) cat->Object().SetActive(false);
    }
}
