#pragma once

#include "game/app/views/VOSKUIScreen.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/model/photos/PhotoData.h"
#include "lib/ui/flow/ViewEnterParams.h"

class SagaMapNodeDataComposite;
class SubmitPhotoDataComposite;
class Animator;
class PhotoDataComposite;
class SocialFeedCommentsPanel;
class SocialFeedScreen;
class TextGraphic;
namespace Balancing {
struct SagaMapNodeData;
}
namespace Ombrel::UI {
class LocaliseTextBase;
}

using SagaNodeRow = std::shared_ptr<const Balancing::SagaMapNodeData>;

class SocialFeedPhotoList;

/// One photo of the social feed's strip: the best photo of a saga node, under the node's name, or the player's first
/// photo of all on its own.
class SocialFeedPhotoItemUI : public Component {
public:
    static void Describe(Type<SocialFeedPhotoItemUI>& type);

    void Init(SagaNodeRow node, Handle<SocialFeedPhotoList> list);
    void Init(PhotoDataPtr photo, Handle<SocialFeedPhotoList> list);
    void OnClick();
    void EnableHighlight(bool enable);
    const PhotoDataPtr& GetPhoto() const { return m_photoData; }
    const SagaNodeRow& Node() const { return m_sagaMapNodeData; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_nodeName;
    Handle<SagaMapNodeDataComposite> m_sagaMapNodeDataComposite;
    Handle<PhotoDataComposite> m_photoComposite;
    Handle<SceneObject> m_highlight;
    Handle<SocialFeedPhotoList> m_photoList;

    SagaNodeRow m_sagaMapNodeData;
    PhotoDataPtr m_photoData;
};

/// The strip of the player's best photo for each saga node, the last node first, and the first photo of all last.
class SocialFeedPhotoList : public Component {
public:
    /// Holds the first photo's id, or -1 when the first photo was for a saga node.
    static constexpr std::string_view TUTORIAL_PHOTO_KEY = "tutorial:photo";

    static void Describe(Type<SocialFeedPhotoList>& type);

    void Init(Handle<SocialFeedScreen> screen) { m_socialFeedScreen = std::move(screen); }
    void PopulateUserPhotos();
    /// Highlights the items that show the newest photo.
    void HighlightCurrentPhotoInFeed();
    void SelectAnotherPhoto(const PhotoDataPtr& photo);
    void SelectAnotherPhoto(const SagaNodeRow& node);
    const std::vector<Handle<SocialFeedPhotoItemUI>>& Items() const { return m_photos; }

private:
    Handle<SocialFeedPhotoItemUI> CreateItem();

    Handle<SceneObject> m_listParent;
    Handle<SocialFeedPhotoItemUI> m_template;
    std::vector<Handle<SceneObject>> m_blankPhotoItems;
    Handle<SocialFeedScreen> m_socialFeedScreen;
    std::vector<Handle<SocialFeedPhotoItemUI>> m_photos;
    /// Every item made, kept for the next population.
    std::vector<Handle<SocialFeedPhotoItemUI>> m_pool;
};

/// Where the player lands after handing a photo in, and which the HUD's heart opens: the player's best photo for each
/// saga node in a strip, one of them large, and the comments that the game's characters left on the most recent photos.
/// After a submission it offers to take the node's photo again or to go on to the node selection.
class SocialFeedScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        std::shared_ptr<VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData> SubmitPhotoData;
    };

    static void Describe(Type<SocialFeedScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override;

    void ChangePhoto(const SagaNodeRow& node);
    void ChangePhoto(const PhotoDataPtr& photo);
    void ExitOnClick();
    void ReplayOnClick();

    bool IsFromHubEntry() const { return isFromHubEntry; }
    const PhotoDataPtr& ShownPhoto() const { return m_shownPhoto; }

private:
    void SetupWithoutPrevious();
    void ShowLarge(const PhotoDataPtr& photo);

    Handle<Animator> m_animator;
    Handle<SocialFeedPhotoList> m_photoList;
    Handle<PhotoDataComposite> m_currentPhotoComposite;
    Handle<SocialFeedCommentsPanel> m_commentsPanel;
    Handle<SceneObject> m_latestPostCallout, m_replayButton, m_nextButton, m_likesHeader;
    Handle<Ombrel::UI::LocaliseTextBase> m_likesHeaderText;
    /// The submission's score taken apart, shown only after a submission.
    Handle<SubmitPhotoDataComposite> m_submitPhotoDataComposite;
    /// Shown in place of the photo while the player has none.
    Handle<SceneObject> m_emptyState, m_photoView;

    std::shared_ptr<EnterParams> m_enterParams;
    bool isFromHubEntry = false;
    PhotoDataPtr m_shownPhoto;
};
