#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class PhotoData;
class RawImage;
class Texture;

namespace Ombrel::UI {
class SmartText;
}

/// A card of the photo-feed page: a photo of the player's list, with its id and first cat, drawn once it is rendered.
class DebugPhotoFeedPhoto : public Component {
public:
    static void Describe(Type<DebugPhotoFeedPhoto>& type);

    /// "id - name" when the photo has a cat; none without one.
    static std::optional<std::string> Label(const PhotoData& photo);

    void Init(std::shared_ptr<const PhotoData> data);
    void Disable();
    bool HasImage() const { return static_cast<bool>(m_texture); }

protected:
    void OnUpdate() override;

private:
    Handle<SceneObject> m_spinner;
    float m_spinSpeed = -180;
    Handle<RawImage> m_rawImage;
    Handle<Ombrel::UI::SmartText> m_label;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<const PhotoData> m_data;
};

/// The photo-feed page: the player's photos, downloaded again from the server, and the local cache cleared, written
/// or read.
class DebugPhotoFeed : public DebugPage {
public:
    static void Describe(Type<DebugPhotoFeed>& type);

    /// Unless a download runs.
    void _OnGetPhotosFromServerButtonPressed();
    void _OnClearAllButtonPressed();
    void _OnSaveCacheButtonPressed();
    void _OnLoadCacheButtonPressed();

    bool Downloading() const { return m_requestRoutine && !m_requestRoutine->IsComplete(); }
    std::size_t ShownCards() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void BuildPhotoList();
    Routine RequestPhotosAsync();

    Handle<DebugPhotoFeedPhoto> m_template;
    Handle<SceneObject> m_requestMessage;
    std::vector<Handle<DebugPhotoFeedPhoto>> m_photos;
    RoutineHandle m_requestRoutine;
};
