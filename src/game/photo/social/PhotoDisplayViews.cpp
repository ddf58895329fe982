/*
 * Fills small UI views with a photo, its likes and its owner's club name or icon. The image views
 * ask the photo feed manager again from frame to frame until it returns a texture, since a null
 * answer means that the image is not there yet. PhotoDisplayComponent and LastPhotoTakenComponent
 * run that wait on the shared CoroutineManager and use a handle to themselves to notice their own
 * destruction, while CrossfadePhotoFeedPhoto starts and stops its own routine. The name and icon
 * views fill in the signed-in player's own photos directly and have separate server calls for
 * other players.
 */
#include "game/photo/social/PhotoDisplayViews.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/EventTables.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/profile/ProfilePhoto.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/social/PhotoSharing.h"
#include "lib/backend/core/identity/User.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(PhotoDisplayComponent)
VELMORA_TYPE(LastPhotoTakenComponent)
VELMORA_TYPE(CrossfadePhotoFeedPhoto)
VELMORA_TYPE(PhotoDataUserNameComponent)
VELMORA_TYPE(PhotoDataProfilePicComponent)
VELMORA_TYPE(ProfileName)

namespace {

std::shared_ptr<Texture> TryGetPhoto(const PhotoDataPtr& photo) {
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    return feed ? feed->TryGetPhoto(photo) : nullptr;
}

void ShowLikes(TextGraphic& text, int likes) {
    text.SetNumbers("<img=LIKES/>{0:N0}", {likes});
    if (const Handle parent = text.Object().Parent()) {
        // New text can change the width, so the parent's layout is fitted again after the numbers
        // are set.
        if (const auto rect = parent->GetComponent<RectTransform>()) Utils::FixContentSizeFitter(*rect);
    }
}

void Spin(ImageGraphic& spinner, float degreesPerSecond) {
    const Vec3 angles = spinner.Object().LocalEulerAngles();
    // Scaling by the frame time keeps the speed independent of the frame rate: at -180 degrees per
    // second, a frame of 1/60 s turns the spinner by -3 degrees.
    spinner.Object().SetLocalEulerAngles({angles.x, angles.y, angles.z + degreesPerSecond * Clock::DeltaTime()});
}

/// Another player's public summary, once the player is online.
Task<std::optional<Json::Object>> RemoteUser(std::int64_t solvaneID) {
    // The manager is looked up anew at each check, so the wait also works when it is created after
    // the call.
    co_await WaitUntil([] {
        const auto& online = GameContext::Instance()->OnlineServicesManager;
        return online && online->Ready();
    });
    co_return co_await VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->GetIdentifier(solvaneID);
}

}  // namespace

bool IsOwnPhoto(const PhotoData& photo) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    const auto& user = online ? online->SolvaneUser() : nullptr;
    // Negative IDs never match, so a record with -1 is not taken for the player's own even if the
    // user's ID were -1 too.
    return user && photo.SolvaneID() >= 0 && photo.SolvaneID() == user->SolvaneID;
}

void PhotoDisplayComponent::Describe(Type<PhotoDisplayComponent>& type) {
    using Self = PhotoDisplayComponent;
    type.Optional("rawImage", &Self::m_rawImage)
        .Optional("loadingCover", &Self::m_loadingCover)
        .Optional("photoLikesText", &Self::m_photoLikesText)
        .Optional("disableLikesIfNone", &Self::m_disableLikesIfNone)
        .Optional("objectToDisable", &Self::m_objectToDisable)
        .Optional("shareButton", &Self::m_shareButton)
        .Method("Share", &Self::Share);
}

void PhotoDisplayComponent::Show(const std::shared_ptr<const EventVotingData>& vote) {
    // No vote is passed on as no photo, which clears the image.
    Show(vote ? vote->Photo : nullptr);
}

void PhotoDisplayComponent::Show(const PhotoDataPtr& photo) {
    if (m_shareButton) m_shareButton->SetInteractable(false);
    m_photo = photo;
    m_texture = nullptr;
    // Counted up before the null test, so that a wait begun for an earlier photo gives up even
    // when this call merely clears the view.
    const int request = ++m_request;
    if (!photo) {
        if (m_rawImage) m_rawImage->SetTexture(nullptr);
        if (m_loadingCover) m_loadingCover->SetActive(false);
        return;
    }
    if (m_photoLikesText) {
        // With the flag set, a score of 0 hides the likes object and skips the text; without it,
        // the 0 is shown.
        const bool hide = photo->Score() < 1 && m_disableLikesIfNone;
        if (m_objectToDisable) m_objectToDisable->SetActive(!hide);
        if (!hide) ShowLikes(*m_photoLikesText, photo->Score());
    }
    CoroutineManager::Instance()->StartRoutine(WaitForImage(photo, request));
}

Routine PhotoDisplayComponent::WaitForImage(PhotoDataPtr photo, int request) {
    // Taken before the first suspension, because the component can be destroyed between frames and
    // its members must not be read after that.
    const Handle<PhotoDisplayComponent> self(this);
    std::shared_ptr<Texture> image = TryGetPhoto(photo);
    if (!image && m_loadingCover) m_loadingCover->SetActive(true);
    while (!image) {
        co_await NextFrame();
        // A later photo has taken this one's place.
        if (!self || m_request != request) co_return;
        image = TryGetPhoto(photo);
    }
    if (!self || m_request != request) co_return;
    if (m_loadingCover) m_loadingCover->SetActive(false);
    // Copied, because the next line moves the pointer away and Share needs m_texture later.
    m_texture = image;
    if (m_rawImage) m_rawImage->SetTexture(std::move(image));
    if (m_shareButton) m_shareButton->SetInteractable(true);
}

void PhotoDisplayComponent::Share() {
    if (!m_texture) return;
    // The routine gets its own shared pointer, so the image lives through the share even if Show
    // clears m_texture meanwhile.
    CoroutineManager::Instance()->StartRoutine(ShareRoutine(m_texture));
}

Routine PhotoDisplayComponent::ShareRoutine(std::shared_ptr<Texture> image) {
    co_await PhotoSharing::ShareAndReport(std::move(image));
}

void LastPhotoTakenComponent::Describe(Type<LastPhotoTakenComponent>& type) {
    type.Required("rawImage", &LastPhotoTakenComponent::m_rawImage)
        .Optional("photoLikesText", &LastPhotoTakenComponent::m_photoLikesText);
}

void LastPhotoTakenComponent::OnFirstFrame() {
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    // Chosen once, on the first frame; photos added later are not picked up here. An empty list or
    // a missing manager clears the image.
    const PhotoDataPtr last = feed && !feed->AllPhotoData().empty() ? feed->AllPhotoData().back() : nullptr;
    if (!last) {
        m_rawImage->SetTexture(nullptr);
        return;
    }
    if (m_photoLikesText) ShowLikes(*m_photoLikesText, last->Score());
    CoroutineManager::Instance()->StartRoutine(WaitForImage(last));
}

Routine LastPhotoTakenComponent::WaitForImage(PhotoDataPtr photo) {
    const Handle<LastPhotoTakenComponent> self(this);
    std::shared_ptr<Texture> image;
    while (!(image = TryGetPhoto(photo))) {
        co_await NextFrame();
        if (!self) co_return;
    }
    if (self) m_rawImage->SetTexture(std::move(image));
}

void CrossfadePhotoFeedPhoto::Describe(Type<CrossfadePhotoFeedPhoto>& type) {
    using Self = CrossfadePhotoFeedPhoto;
    type.Required("spinner", &Self::m_spinner)
        .Required("backImage", &Self::m_backImage)
        .Required("frontImage", &Self::m_frontImage)
        .Optional("animation", &Self::m_animation)
        .Optional("crossfadeClip", &Self::m_crossfadeClip)
        .Optional("spinSpeed", &Self::m_spinSpeed);
}

void CrossfadePhotoFeedPhoto::Init(PhotoDataPtr photo) {
    // Only the latest photo asked for may arrive.
    if (m_renderRoutine) StopRoutine(m_renderRoutine);
    m_renderRoutine = nullptr;
    // A photo given while the object is inactive is neither rendered nor kept, and the texture
    // shown before stays.
    if (Object().IsActiveInHierarchy()) m_renderRoutine = StartRoutine(Render(std::move(photo)));
}

Routine CrossfadePhotoFeedPhoto::Render(PhotoDataPtr photo) {
    if (!m_texture) m_spinner->Object().SetActive(true);
    std::shared_ptr<Texture> image;
    while (!(image = TryGetPhoto(photo))) {
        if (!m_texture) Spin(*m_spinner, m_spinSpeed);
        co_await NextFrame();
    }
    // The old picture goes in front and the new one behind before the clip plays. For A, B and C
    // in turn: A fills both layers, then A is in front of B, then B in front of C.
    if (m_texture) {
        m_frontImage->SetTexture(m_texture);
        m_backImage->SetTexture(image);
        if (m_animation) m_animation->Play(m_crossfadeClip);
    } else {
        m_frontImage->SetTexture(image);
        m_backImage->SetTexture(image);
        m_spinner->Object().SetActive(false);
    }
    m_texture = std::move(image);
    m_renderRoutine = nullptr;
}

void PhotoDataUserNameComponent::Describe(Type<PhotoDataUserNameComponent>& type) {
    type.Required("text", &PhotoDataUserNameComponent::m_text);
}

void PhotoDataUserNameComponent::Show(const PhotoDataPtr& photo) {
    const VOSKUser* user = VOSKUser::Current();
    if (!photo || !user || !IsOwnPhoto(*photo)) return;
    // Without this, a language change would put a character's name back over the player's.
    m_character.reset();
    m_text->SetText(user->SocialProfileName());
}

void PhotoDataUserNameComponent::Show(const std::shared_ptr<const EventVotingData>& vote) {
    if (!vote) return;
    if (vote->Source != EventVotingData::DataSource::NPC) {
        m_character.reset();
        return m_text->SetText(vote->UserName);
    }
    m_character = vote->NPCData ? vote->NPCData->CharacterID : 0;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &PhotoDataUserNameComponent::TranslateCharacterName);
    TranslateCharacterName();
}

// Runs both from Show and on a language change. A character ID of 7 gives the key
// "character.name.07"; with m_character empty, a player's name is left alone.
void PhotoDataUserNameComponent::TranslateCharacterName() {
    if (m_character)
        m_text->SetText(LocalisationManager::Instance()->Translate(Format("character.name.0{0}", *m_character)));
}

Task<> PhotoDataUserNameComponent::GetRemoteName(std::int64_t solvaneID) {
    const Handle<PhotoDataUserNameComponent> self(this);
    const auto reply = co_await RemoteUser(solvaneID);
    // A destroyed view or a request without a reply ends here, and the text stays as it was.
    if (!self || !reply) co_return;
    m_character.reset();
    m_text->SetText(Json(*reply)["socialprofilename"].StringOr());
}

void PhotoDataProfilePicComponent::Describe(Type<PhotoDataProfilePicComponent>& type) {
    type.Required("profilePhoto", &PhotoDataProfilePicComponent::m_profilePhoto);
}

void PhotoDataProfilePicComponent::Show(const PhotoDataPtr& photo) {
    const VOSKUser* user = VOSKUser::Current();
    if (photo && user && IsOwnPhoto(*photo)) m_profilePhoto->SetProfileIcon(user->SocialProfileIconIndex());
}

void PhotoDataProfilePicComponent::Show(const std::shared_ptr<const EventVotingData>& vote) {
    // A player's vote still goes through the ownership test, so another player's photo leaves the
    // icon unchanged.
    if (vote && vote->Source != EventVotingData::DataSource::NPC) Show(vote->Photo);
}

Task<> PhotoDataProfilePicComponent::GetRemoteUser(std::int64_t solvaneID) {
    const Handle<PhotoDataProfilePicComponent> self(this);
    const auto reply = co_await RemoteUser(solvaneID);
    // A reply without the field gives -1, which ProfilePhoto::SetProfileIcon ignores, so the icon
    // stays.
    if (self && reply) m_profilePhoto->SetProfileIcon(Json(*reply)["profileimage"].IntOr(-1));
}

void ProfileName::Describe(Type<ProfileName>& type) {
    type.Required("text", &ProfileName::m_text);
}

void ProfileName::OnEnable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnUserUpdated.Subscribe(this, &ProfileName::RefreshName);
    }
    // The name may have changed while the view was disabled and not subscribed, so it is read at
    // once.
    RefreshName();
}

void ProfileName::OnDisable() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) users->OnUserUpdated.Unsubscribe(this);
}

void ProfileName::RefreshName() {
    if (const VOSKUser* user = VOSKUser::Current()) m_text->SetText(user->SocialProfileName());
}
