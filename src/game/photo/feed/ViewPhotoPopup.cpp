/*
 * Shows one photo at a time from a list that UpdatePhoto rebuilds out of the feed manager's
 * records, using the filter passed in on entry. Entering, stepping and archiving all end in
 * RefreshScreen, which wraps m_photoIndex into the list, takes m_photodata from it and fills the
 * widgets, or closes the popup when the list is empty. The image may be missing at that point, so
 * OnUpdate keeps asking until ShowImage receives one. m_busy blocks sharing and a second archive
 * request while one runs.
 */
#include "game/photo/feed/ViewPhotoPopup.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/items/TagsComponent.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/social/PhotoSharing.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(ViewPhotoPopup)

namespace {

const Handle<PhotoFeedManager>& Feed() {
    return GameContext::Instance()->PhotoFeedManager;
}

}  // namespace

void ViewPhotoPopup::Describe(Type<ViewPhotoPopup>& type) {
    using Self = ViewPhotoPopup;
    // The code below checks the optional widgets before use and relies on the required ones being
    // there.
    type.Base<VOSKUIPopup>()
        .Required("photo", &Self::m_photo)
        .Optional("spinner", &Self::m_spinner)
        .Required("photoLikesText", &Self::m_photoLikesText)
        .Required("postedAgoTime", &Self::m_postedAgoTime)
        .Required("archiveToggle", &Self::m_archiveToggle)
        .Optional("archiveStamp", &Self::m_archiveStamp)
        .Required("leftButton", &Self::m_leftButton)
        .Required("rightButton", &Self::m_rightButton)
        .Optional("shareButton", &Self::m_shareButton)
        .Required("tagContainer", &Self::m_tagContainer)
        .Optional("tagsHeading", &Self::m_tagsHeading)
        .Optional("noTagsText", &Self::m_noTagsText)
        .Method("_OnLeft", &Self::_OnLeft)
        .Method("_OnRight", &Self::_OnRight)
        .Method("_OnSave", &Self::_OnSave)
        .Method("_OnShare", &Self::_OnShare)
        .Method("_OnArchive", &Self::_OnArchive);
}

void ViewPhotoPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    if (!m_enterParams) {
        // Only a grid cell opens the viewer, and always with its photo.
        m_photoList.clear();
        // With the list empty, RefreshScreen closes the popup.
        RefreshScreen();
        return;
    }
    UpdatePhoto(m_enterParams->PhotoData);
    RefreshScreen();
}

void ViewPhotoPopup::UpdatePhoto(const PhotoDataPtr& photo) {
    m_photoList.clear();
    if (const auto& feed = Feed()) {
        for (const PhotoDataPtr& record : feed->AllPhotoData()) {
            // Without a filter, every record is kept.
            if (!m_enterParams->CollectionFilter || m_enterParams->CollectionFilter(*record))
                m_photoList.push_back(record);
        }
    }
    m_photodata = photo;
    // Without a photo, or with one that is not in the list, m_photoIndex stays. Archiving index 2
    // of 5 out of the list thus shows the photo that followed it.
    if (!photo) return;
    const auto at = std::ranges::find(m_photoList, photo->ID(), &PhotoData::ID);
    if (at != m_photoList.end()) m_photoIndex = static_cast<int>(at - m_photoList.begin());
}

void ViewPhotoPopup::RefreshScreen() {
    if (m_photoList.empty()) {
        ClosePopup();
        return;
    }
    // Stepping wraps: -1 becomes the last photo, and an index past the end becomes 0, also when
    // the list has just become shorter.
    if (m_photoIndex < 0) m_photoIndex = PhotoCount() - 1;
    if (m_photoIndex >= PhotoCount()) m_photoIndex = 0;
    m_photodata = m_photoList[m_photoIndex];

    ShowImage(Feed() ? Feed()->TryGetPhoto(m_photodata) : nullptr);
    Utils::ShowFollowers(*m_photoLikesText, m_photodata->Score());
    if (const Handle parent = m_photoLikesText->Object().Parent()) {
        if (auto rect = parent->GetComponent<RectTransform>()) Utils::FixContentSizeFitter(*rect);
    }
    UpdatePostedAgoTime();
    const auto& tags = m_photodata->PackedPhotoData()->CompletedTagIds;
    m_tagContainer->Object().SetActive(!tags.empty());
    if (m_tagsHeading) m_tagsHeading->SetActive(!tags.empty());
    if (m_noTagsText) m_noTagsText->SetActive(tags.empty());
    m_tagContainer->Show(tags);
    m_archiveToggle.SetState(m_photodata->Archived());
    if (m_archiveStamp) m_archiveStamp->SetActive(m_photodata->Archived());
    // Stepping wraps around, so neither end of the list disables a button.
    m_leftButton->SetInteractable(true);
    m_rightButton->SetInteractable(true);
}

void ViewPhotoPopup::ShowImage(std::shared_ptr<Texture> image) {
    m_image = std::move(image);
    m_photo->SetTexture(m_image);
    m_photo->Object().SetActive(m_image != nullptr);
    if (m_spinner) m_spinner->SetActive(!m_image);
    if (m_shareButton) m_shareButton->SetInteractable(m_image != nullptr && !m_busy);
}

void ViewPhotoPopup::OnUpdate() {
    // A photo that has not been drawn yet is asked for until it has, and only then may it be shared.
    if (m_image || !m_photodata || !Feed()) return;
    if (auto image = Feed()->TryGetPhoto(m_photodata)) ShowImage(std::move(image));
}

void ViewPhotoPopup::UpdatePostedAgoTime() {
    const DateTime taken = m_photodata->PackedPhotoData()->DateTaken();
    const auto ago = PhotoFeedViews::PostedAgoText(DateTime::UtcNow() - taken);
    m_postedAgoTime->SetText(std::string(ago.key), ago.number);
}

void ViewPhotoPopup::_OnLeft() {
    --m_photoIndex;
    RefreshScreen();
}

void ViewPhotoPopup::_OnRight() {
    ++m_photoIndex;
    RefreshScreen();
}

void ViewPhotoPopup::_OnShare() {
    // Tests m_busy itself, because _OnArchive sets it without disabling the share button.
    if (!m_image || m_busy) return;
    // The routine holds its own reference to the image, so stepping on does not change what is
    // shared.
    StartRoutine(ShareRoutine(m_image));
}

Routine ViewPhotoPopup::ShareRoutine(std::shared_ptr<Texture> image) {
    co_await PhotoSharing::ShareAndReport(std::move(image));
}

void ViewPhotoPopup::_OnArchive() {
    if (!m_photodata || m_busy) return;
    m_busy = true;
    StartRoutine(ArchiveRoutine());
}

Routine ViewPhotoPopup::ArchiveRoutine() {
    // Taken before the wait, as m_photodata may point elsewhere afterwards.
    const int id = m_photodata->ID();
    {
        // Input stays blocked for this block only, so the end of the request gives it back before
        // the screen refreshes.
        const EnableInputScope blockInput(false, "ViewPhotoPopup: Archiving Photo...", true);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoService>()->ArchivePhoto(id, !m_photodata->Archived());
    }
    // Cleared before RefreshScreen, since ShowImage leaves the share button disabled while it is
    // set.
    m_busy = false;
    // The record is looked up again by ID, so the list and the archived state come from the feed
    // after the request.
    UpdatePhoto(Feed() ? Feed()->GetPhoto(id) : nullptr);
    RefreshScreen();
}
