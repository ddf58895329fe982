#pragma once

#include "game/model/photos/PhotoData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

/// Hands a photo record to the views beneath it.
class PhotoDataComposite : public Ombrel::UI::AInformationComposite<PhotoDataPtr> {};

/// One character's comment on a photo: the character's picture, name and handle, and the text, into which the hero
/// cat's name, personality, body and colour and the club's name are put. It hides when the photo gets no comment.
class PhotoCommentDisplay : public Component, public Ombrel::UI::IInformationView<PhotoDataPtr> {
public:
    static void Describe(Type<PhotoCommentDisplay>& type);

    /// Then lays itself out.
    void Show(const PhotoDataPtr& photo) override;
    void ShowDirect(const PhotoDataPtr& photo);
    /// Whether the last photo shown had a comment to show.
    bool HasComment() const { return m_rootObject && m_rootObject->IsActiveSelf(); }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_name, m_handle, m_body;
    Handle<Ombrel::UI::SpriteAsyncImage> m_image;
    bool m_useFullBody = true;
    Handle<SceneObject> m_rootObject;
};

/// The comments on the player's most recent photos, one view for each, newest first.
class SocialFeedCommentsPanel : public Component {
public:
    static void Describe(Type<SocialFeedCommentsPanel>& type);

    static constexpr std::size_t AllComments = static_cast<std::size_t>(-1);

    /// The newest comments, at most this many.
    void ShowComments(std::size_t most = AllComments);

private:
    std::vector<Handle<PhotoCommentDisplay>> m_comments;
    /// Shown while there is no photo to comment on.
    Handle<SceneObject> m_emptyObject;
};

/// One character's comment by a grade, or on a photo worse than the one before, chosen at random.
class PhotoSocialRandomComment : public Component {
public:
    static void Describe(Type<PhotoSocialRandomComment>& type);

    int CharacterID() const { return m_characterID; }
    void Show(const std::string& key);
    void Hide();

private:
    int m_characterID = 0;
    Handle<Ombrel::UI::LocaliseTextBase> m_commentText;
};

/// The characters' views of one random comment: the one whose character speaks shows it.
class PhotoSocialRandomComments : public Component {
public:
    static void Describe(Type<PhotoSocialRandomComments>& type);

    void Init(int grade, bool lowerThanPrevious);

private:
    std::vector<Handle<PhotoSocialRandomComment>> m_characterCommentUI;
};
