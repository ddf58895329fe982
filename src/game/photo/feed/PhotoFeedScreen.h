#pragma once

#include <functional>

#include "engine/async/Routine.h"
#include "engine/async/Tween.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/model/photos/PhotoData.h"
#include "game/photo/feed/PhotoFeedViews.h"
#include "game/photo/feed/PhotoThumbnails.h"
#include "lib/ui/widgets/grid/ScrollGridObject.h"

class ImageGraphic;
class ProfilePhoto;
class RawImage;
class TextGraphic;
class Texture;
class VOSKButton;
namespace Ombrel::UI {
class LocaliseTextBase;
class ScrollGrid;
}  // namespace Ombrel::UI

/// Which photos a cell's viewer steps through: those of the cell's own grid.
using PhotoFilter = std::function<bool(const PhotoData&)>;

/// One photo of the feed's grids. Once it has been in view for a moment it asks the feed manager for the photo's image
/// each frame, spinning meanwhile, so that photos that a quick scroll passes are never rendered; and it gives up the
/// render when it leaves the view before the image came. The image then shows framed by the look that suits the cell's
/// place, with rounded corners on the outside of the grid: the look is drawn once, at the size the cell is shown, into
/// one picture that the cell then draws alone.
class PhotoFeedPhoto : public ScrollGridObject {
public:
    /// One of the nine looks: a frame whose corners suit the cell's place, with the photo in it. It is never shown
    /// itself; the cell's picture is made from it.
    struct Visuals {
        static void Describe(Type<Visuals>& type);

        /// The frame's sprite, colour and shadow, and the photo's rectangle and mask, in the cell's units.
        PhotoCellLook Look(const SceneObject& cell) const;

        Handle<SceneObject> Object;
        Handle<RawImage> RawImage;
    };

    static void Describe(Type<PhotoFeedPhoto>& type);

    void Init(PhotoDataPtr data, int index, int totalPhotos, PhotoFilter filter,
              std::shared_ptr<PhotoThumbnails> thumbnails = nullptr);
    void CleanDeactivate();
    void _OpenPhotoView();
    const PhotoDataPtr& Data() const { return m_data; }
    /// Whether its photo shows.
    bool HasImage() const { return m_thumbnail != nullptr; }
    /// What it shows: one picture of the photo in its frame.
    const Handle<::RawImage>& Picture() const { return m_picture; }
    PhotoFeedViews::CornerStyle Style() const { return m_currentStyle; }

protected:
    void OnUpdate() override;

private:
    const Visuals& VisualsFor(PhotoFeedViews::CornerStyle style) const;
    /// Screen pixels to one of the canvas's units.
    float PixelsPerUnit() const;
    void ShowPicture(std::shared_ptr<Texture> picture, const PhotoCellLook& look, float pixelsPerUnit);

    Handle<ImageGraphic> m_spinner;
    Handle<SceneObject> m_openPhotoViewButton;
    Handle<::RawImage> m_picture;
    Visuals m_noCorners, m_topLeft, m_topRight, m_bottomLeft, m_bottomRight, m_orphan, m_onePhotoOnly,
        m_twoPhotoOnlyTop, m_twoPhotoOnlyBottom;
    /// Degrees a second; negative turns clockwise.
    float m_spinSpeed = -180;
    /// In unscaled seconds: how long a photo without an image must stay in view before it is rendered.
    float m_renderDelay = 0.12f;

    std::shared_ptr<PhotoThumbnails> m_thumbnails;
    float m_secondsInView = 0;
    std::shared_ptr<Texture> m_thumbnail;
    /// The density its picture was made for: another, after the window changed size, makes it again.
    float m_pictureDensity = 0;
    PhotoDataPtr m_data;
    PhotoFilter m_collectionFilter = [](const PhotoData&) { return true; };
    int m_index = -1;
    int m_totalCount = -1;
    PhotoFeedViews::CornerStyle m_currentStyle = PhotoFeedViews::CornerStyle::NoCorners;
    const Visuals* m_currentVisual = nullptr;
};

/// The player's own gallery: the club's name, icon and totals beside two grids of the player's photos, the posted ones
/// and the archived ones, switched by the archive button. Both grids run from the oldest photo to the newest, and leave
/// out records older than the current version. A photo opens the viewer. The pictures of its cells last as long as the
/// visit; when it is left they go, and it releases the feed manager's images. It is `GameContext`'s `PhotoFeedScreen`
/// while shown.
class PhotoFeedScreen : public VOSKUIScreen {
public:
    /// Fills one grid from a list of records.
    class PhotoFeedProvider : public Tracked, public IScrollGridProvider {
    public:
        PhotoFeedProvider(Handle<Ombrel::UI::ScrollGrid> scrollGrid, Handle<PhotoFeedPhoto> cellTemplate,
                          std::shared_ptr<PhotoThumbnails> thumbnails, std::vector<PhotoDataPtr> photoList = {});

        void UpdateData(std::vector<PhotoDataPtr> list);
        const std::vector<PhotoDataPtr>& Photos() const { return m_photoList; }

        int ScrollGridObjectCount() override { return static_cast<int>(m_photoList.size()); }
        Handle<ScrollGridObject> ScrollGridTemplate(int) override { return m_template; }
        void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) override;
        void ScrollGridObjectHidden(const Handle<ScrollGridObject>& cell) override;

    private:
        Handle<Ombrel::UI::ScrollGrid> m_scrollGrid;
        Handle<PhotoFeedPhoto> m_template;
        std::shared_ptr<PhotoThumbnails> m_thumbnails;
        std::vector<PhotoDataPtr> m_photoList;
    };

    static void Describe(Type<PhotoFeedScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void OnViewExit() override;

    /// Sorts the feed manager's list by date taken, newest first, in place, and fills both grids from it.
    void BuildPhotoList();
    void SetArchivedPhotos(bool archived);
    void OnArchivedPhotosToggle();
    /// Asks the server for the list again, one request at a time.
    void RequestPhotos();
    void SetClubInfo();

    bool ShowsArchived() const { return m_archivedPhotos; }
    PhotoFeedProvider* CurrentProvider() const;
    /// The pictures of the cells made during this visit.
    const std::shared_ptr<PhotoThumbnails>& Thumbnails() const { return m_thumbnails; }

private:
    Routine RequestRoutine();
    void CountPostsUpTo(int posts);

    Handle<PhotoFeedPhoto> m_template;
    Handle<SceneObject> m_loadingMessage;
    Handle<Ombrel::UI::ScrollGrid> m_archivedScrollPanel, m_unarchivedScrollPanel;
    Handle<TextGraphic> m_clubName;
    Handle<ProfilePhoto> m_clubIcon;
    Handle<TextGraphic> m_postsText, m_likesText, m_followersText;
    Handle<VOSKButton> m_archiveButton;
    /// Shown while the grid that is shown holds nothing.
    Handle<SceneObject> m_emptyPosted, m_emptyArchived;
    Handle<Ombrel::UI::LocaliseTextBase> m_archiveButtonLabel;

    std::shared_ptr<PhotoThumbnails> m_thumbnails;
    std::unique_ptr<PhotoFeedProvider> m_archivedProvider, m_unarchivedProvider;
    bool m_requestRunning = false;
    bool m_archivedPhotos = false;
    Tween m_postsCount;
};
