#pragma once

#include "engine/async/Routine.h"
#include "game/app/views/VOSKUIPopup.h"
#include "game/hud/frame/FramePhotoToggle.h"
#include "game/photo/feed/PhotoFeedScreen.h"
#include "lib/ui/flow/ViewEnterParams.h"

class RawImage;
class TagsComponent;
class TextGraphic;
class Texture;
class VOSKButton;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One photo of the feed, large, with its likes, how long ago it was taken and its tags. The player steps through the
/// photos of the grid it was opened from, shares one, and archives or restores it on the server. Sharing waits for the
/// image, which the viewer asks the feed manager for until it comes.
class ViewPhotoPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        PhotoDataPtr PhotoData;
        /// Selects the photos to step through.
        PhotoFilter CollectionFilter;
    };

    static void Describe(Type<ViewPhotoPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    /// The browse list anew from the feed manager, and the place of this photo in it.
    void UpdatePhoto(const PhotoDataPtr& photo);
    void RefreshScreen();
    void UpdatePostedAgoTime();

    void _OnLeft();
    void _OnRight();
    void _OnSave() { _OnShare(); }
    void _OnShare();
    void _OnArchive();

    const PhotoDataPtr& ShownPhoto() const { return m_photodata; }
    int PhotoIndex() const { return m_photoIndex; }
    int PhotoCount() const { return static_cast<int>(m_photoList.size()); }

protected:
    void OnUpdate() override;

private:
    Routine ShareRoutine(std::shared_ptr<Texture> image);
    Routine ArchiveRoutine();
    void ShowImage(std::shared_ptr<Texture> image);

    Handle<RawImage> m_photo;
    Handle<SceneObject> m_spinner;
    Handle<TextGraphic> m_photoLikesText;
    Handle<Ombrel::UI::LocaliseTextBase> m_postedAgoTime;
    FramePhotoToggle::FakePhotoToggle m_archiveToggle;
    Handle<SceneObject> m_archiveStamp;
    Handle<VOSKButton> m_leftButton, m_rightButton, m_shareButton;
    Handle<TagsComponent> m_tagContainer;
    Handle<SceneObject> m_tagsHeading, m_noTagsText;

    std::shared_ptr<EnterParams> m_enterParams;
    std::vector<PhotoDataPtr> m_photoList;
    PhotoDataPtr m_photodata;
    std::shared_ptr<Texture> m_image;
    int m_photoIndex = -1;
    bool m_busy = false;
};
