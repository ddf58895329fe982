#pragma once

#include <optional>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "game/model/photos/PhotoData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class ClipPlayer;
class EventVotingData;
class ImageGraphic;
class ProfilePhoto;
class RawImage;
class TextGraphic;
class Texture;
class VOSKButton;

// Small views of one photo record and of its owner, fed by a composite. Their images come from the photo feed manager,
// which draws a record when a view first asks for it.

/// A photo with its likes, and a share button that works once the image is there. A later photo replaces one that is
/// still on its way.
class PhotoDisplayComponent : public Component,
                              public Ombrel::UI::IInformationView<PhotoDataPtr>,
                              public Ombrel::UI::IInformationView<std::shared_ptr<const EventVotingData>> {
public:
    static void Describe(Type<PhotoDisplayComponent>& type);

    void Show(const PhotoDataPtr& photo) override;
    /// The photo of one side of a vote.
    void Show(const std::shared_ptr<const EventVotingData>& vote) override;
    void Share();

    const PhotoDataPtr& Photo() const { return m_photo; }
    bool HasImage() const { return m_texture != nullptr; }

private:
    Routine WaitForImage(PhotoDataPtr photo, int request);
    Routine ShareRoutine(std::shared_ptr<Texture> image);

    Handle<RawImage> m_rawImage;
    Handle<SceneObject> m_loadingCover;
    Handle<TextGraphic> m_photoLikesText;
    bool m_disableLikesIfNone = false;
    Handle<SceneObject> m_objectToDisable;
    Handle<VOSKButton> m_shareButton;

    std::shared_ptr<Texture> m_texture;
    PhotoDataPtr m_photo;
    /// Which `Show` the image that arrives is for.
    int m_request = 0;
};

/// The last photo of the feed manager's list as it stands, with its likes.
class LastPhotoTakenComponent : public Component {
public:
    static void Describe(Type<LastPhotoTakenComponent>& type);

protected:
    void OnFirstFrame() override;

private:
    Routine WaitForImage(PhotoDataPtr photo);

    Handle<RawImage> m_rawImage;
    Handle<TextGraphic> m_photoLikesText;
};

/// A photo that fades into the next one given to it, with a spinner until the first comes.
class CrossfadePhotoFeedPhoto : public Component {
public:
    static void Describe(Type<CrossfadePhotoFeedPhoto>& type);

    void Init(PhotoDataPtr photo);

private:
    Routine Render(PhotoDataPtr photo);

    Handle<ImageGraphic> m_spinner;
    Handle<RawImage> m_backImage, m_frontImage;
    Handle<ClipPlayer> m_animation;
    std::string m_crossfadeClip = "Crossfade";
    float m_spinSpeed = -180;

    std::shared_ptr<Texture> m_texture;
    /// Waits for the photo last given; a new photo stops it.
    RoutineHandle m_renderRoutine;
};

/// The club name of the photo's owner, for the player's own photos.
class PhotoDataUserNameComponent : public Component,
                                   public Ombrel::UI::IInformationView<PhotoDataPtr>,
                                   public Ombrel::UI::IInformationView<std::shared_ptr<const EventVotingData>> {
public:
    static void Describe(Type<PhotoDataUserNameComponent>& type);

    void Show(const PhotoDataPtr& photo) override;
    /// The name of the player behind a vote's photo, or of the game's character who took it.
    void Show(const std::shared_ptr<const EventVotingData>& vote) override;
    /// Asks the server for another player's club name.
    Task<> GetRemoteName(std::int64_t solvaneID);

private:
    void TranslateCharacterName();

    Handle<TextGraphic> m_text;
    /// The game's character whose name is shown, translated again when the language changes.
    std::optional<int> m_character;
};

/// The club icon of the photo's owner, for the player's own photos.
class PhotoDataProfilePicComponent : public Component,
                                     public Ombrel::UI::IInformationView<PhotoDataPtr>,
                                     public Ombrel::UI::IInformationView<std::shared_ptr<const EventVotingData>> {
public:
    static void Describe(Type<PhotoDataProfilePicComponent>& type);

    void Show(const PhotoDataPtr& photo) override;
    /// As for the vote's photo; a character's photo leaves the icon as it is.
    void Show(const std::shared_ptr<const EventVotingData>& vote) override;
    /// Asks the server for another player's club icon.
    Task<> GetRemoteUser(std::int64_t solvaneID);

private:
    Handle<ProfilePhoto> m_profilePhoto;
};

/// The player's club name, kept up to date.
class ProfileName : public Component {
public:
    static void Describe(Type<ProfileName>& type);

    void RefreshName();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<TextGraphic> m_text;
};

/// Whether the record belongs to the signed-in player.
bool IsOwnPhoto(const PhotoData& photo);
