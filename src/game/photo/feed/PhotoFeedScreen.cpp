/*
 * Shows the player's photos in two grids and gets each cell in view its picture. `BuildPhotoList`
 * splits the feed manager's records into posted and archived and hands them to one provider per
 * grid, which fills a cell with `Init` and blanks it with `CleanDeactivate`. A filled cell polls
 * in `OnUpdate`: it looks for a finished picture in the store that both grids share, and failing
 * that takes the full-size image from the feed manager and has the picture made from it.
 * `OnViewEnter` must run first, as it makes the store and the providers.
 */
#include "game/photo/feed/PhotoFeedScreen.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/profile/ProfilePhoto.h"
#include "game/model/VOSKUser.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/feed/ViewPhotoPopup.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"
#include "lib/ui/widgets/masks/SoftMask.h"

VELMORA_TYPE(PhotoFeedPhoto)
VELMORA_TYPE(PhotoFeedScreen)

using PhotoFeedViews::CornerStyle;

namespace {

/// The profile's running total of the likes that the player's photos have earned.
constexpr std::string_view LIKES_EARNED_KEY = "User likes earned total";

const Handle<PhotoFeedManager>& Feed() {
    return GameContext::Instance()->PhotoFeedManager;
}

}  // namespace

void PhotoFeedPhoto::Visuals::Describe(Type<Visuals>& type) {
    type.Required("object", &Visuals::Object).Required("rawImage", &Visuals::RawImage);
}

PhotoCellLook PhotoFeedPhoto::Visuals::Look(const SceneObject& cell) const {
    PhotoCellLook look;
    if (const auto frame = Object->GetComponent<ImageGraphic>()) {
        look.frameSprite = frame->ActiveSprite();
        look.frameColour = frame->GetColour();
    }
    look.frame = RectTransform::Of(*Object).RectIn(cell);
    if (const auto shadow = Object->GetComponent<ShadowEffect>(); shadow && shadow->IsEnabled()) {
        look.shadowColour = shadow->EffectColour();
        look.shadowOffset = shadow->EffectDistance();
    }
    look.picture = RawImage->GetRectTransform().RectIn(cell);
    // Under a masked parent the photo takes the parent's shape, so the parent's rectangle replaces
    // the photo's own and the mask's sprite goes with it. Without a mask the rectangle set above
    // stands.
    if (const Handle picture = RawImage->Object().Parent()) {
        if (const auto mask = picture->GetComponent<Ombrel::UI::SoftMask>()) {
            look.pictureMask = mask->GetSprite();
            look.picture = RectTransform::Of(*picture).RectIn(cell);
        }
    }
    return look;
}

void PhotoFeedPhoto::Describe(Type<PhotoFeedPhoto>& type) {
    using Self = PhotoFeedPhoto;
    type.Base<ScrollGridObject>()
        .Required("spinner", &Self::m_spinner)
        .Required("openPhotoViewButton", &Self::m_openPhotoViewButton)
        .Required("picture", &Self::m_picture)
        .Required("noCorners", &Self::m_noCorners)
        .Required("topLeft", &Self::m_topLeft)
        .Required("topRight", &Self::m_topRight)
        .Required("bottomLeft", &Self::m_bottomLeft)
        .Required("bottomRight", &Self::m_bottomRight)
        .Required("orphan", &Self::m_orphan)
        .Required("onePhotoOnly", &Self::m_onePhotoOnly)
        .Required("twoPhotoOnlyTop", &Self::m_twoPhotoOnlyTop)
        .Required("twoPhotoOnlyBottom", &Self::m_twoPhotoOnlyBottom)
        .Optional("spinSpeed", &Self::m_spinSpeed)
        .Optional("renderDelay", &Self::m_renderDelay)
        .Method("_OpenPhotoView", &Self::_OpenPhotoView);
}

const PhotoFeedPhoto::Visuals& PhotoFeedPhoto::VisualsFor(CornerStyle style) const {
    switch (style) {
        case CornerStyle::NoCorners: return m_noCorners;
        case CornerStyle::TopLeft: return m_topLeft;
        case CornerStyle::TopRight: return m_topRight;
        case CornerStyle::BottomLeft: return m_bottomLeft;
        case CornerStyle::BottomRight: return m_bottomRight;
        case CornerStyle::Orphan: return m_orphan;
        case CornerStyle::OnePhotoOnly: return m_onePhotoOnly;
        case CornerStyle::TwoPhotoOnlyTop: return m_twoPhotoOnlyTop;
        case CornerStyle::TwoPhotoOnlyBottom: return m_twoPhotoOnlyBottom;
    }
    return m_noCorners;
}

void PhotoFeedPhoto::Init(PhotoDataPtr data, int index, int totalPhotos, PhotoFilter filter,
                          std::shared_ptr<PhotoThumbnails> thumbnails) {
    m_index = index;
    m_totalCount = totalPhotos;
    // Must run before the new record is stored: it gives up the render still awaited for the old
    // one, which it finds through `m_data`. It also leaves the cell blank, which is all that a
    // null record needs.
    CleanDeactivate();
    m_data = std::move(data);
    if (!m_data) return;
    // A null filter keeps the one the cell already has; the initial one accepts every photo.
    if (filter) m_collectionFilter = std::move(filter);
    m_thumbnails = thumbnails ? std::move(thumbnails) : std::make_shared<PhotoThumbnails>();
    // A photo without cats takes its place's look as any other, so that the grid's outline stays whole.
    m_currentStyle = PhotoFeedViews::ChooseCornerStyle(index, totalPhotos);
    m_currentVisual = &VisualsFor(m_currentStyle);
}

float PhotoFeedPhoto::PixelsPerUnit() const {
    const Canvas* canvas = Canvas::RootOf(Object());
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void PhotoFeedPhoto::OnUpdate() {
    if (!m_data || !m_currentVisual) return;
    const float density = PixelsPerUnit();
    // Nothing is left to do once the picture fits the density. The comparison can be exact because
    // `m_pictureDensity` is a copy of this same value; a canvas scale that goes from 1 to 1.5
    // fails it, and the picture is made again.
    if (m_thumbnail && density == m_pictureDensity) return;

    const PhotoCellLook look = m_currentVisual->Look(Object());
    std::shared_ptr<Texture> picture = m_thumbnails->Find(m_data->ID(), look, density);
    const auto& feed = Feed();
    // The full-size image is released as soon as the making starts, so without the `IsMaking` test
    // the next frame would find no image and ask for another render.
    if (!picture && feed && !m_thumbnails->IsMaking(m_data->ID(), look, density)) {
        // Time counts only while there is neither a picture nor one being made. With a delay of
        // 0.12 seconds at 60 frames a second, seven frames give 0.117 and the eighth 0.133, so the
        // eighth asks for the render. An image that the manager already holds is used without the
        // wait.
        m_secondsInView += Clock::UnscaledDeltaTime();
        std::shared_ptr<Texture> image = feed->FindPhoto(m_data);
        if (!image && m_secondsInView >= m_renderDelay) image = feed->TryGetPhoto(m_data);
        // The cell's picture is all it needs, and it is made from a copy: the full-size image goes, and the viewer
        // renders it again when opened.
        if (image && m_thumbnails->Make(m_data->ID(), *image, look, density)) feed->ReleasePhoto(m_data);
    }
    // The search ran before `Make`, so a picture begun in this frame is shown by a later one.
    if (picture) return ShowPicture(std::move(picture), look, density);
    // The picture of another density stays until the new one is made.
    if (m_thumbnail) return;
    const Vec3 angles = m_spinner->Object().LocalEulerAngles();
    m_spinner->Object().SetLocalEulerAngles({angles.x, angles.y, angles.z + m_spinSpeed * Clock::DeltaTime()});
}

void PhotoFeedPhoto::ShowPicture(std::shared_ptr<Texture> picture, const PhotoCellLook& look, float pixelsPerUnit) {
    // The picture covers the frame and its shadow, whole pixels of them.
    const Rect cell = RectTransform::Of(*this).GetRect();
    const Rect bounds = look.Bounds();
    const PixelSize pixels = PhotoThumbnails::PixelsFor(look, pixelsPerUnit);
    RectTransform& rect = m_picture->GetRectTransform();
    // The anchors are the cell's opposite corners, and the offsets are distances from them. Take a
    // cell from (0, 0) to (100, 100), bounds that start at (-4, -6) and a picture of 216 by 220
    // pixels at 2 pixels a unit: the size is 108 by 110 units, and the offsets are (-4, -6) and
    // (4, 4). The size comes from the whole pixels, not from the bounds, so that the picture is
    // not stretched.
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetOffsets(bounds.Min() - cell.Min(),
                    bounds.Min() + Vec2(pixels.width, pixels.height) / pixelsPerUnit - cell.Max());
    m_picture->SetTexture(picture);
    m_picture->SetColour(Colour::White());
    m_picture->Object().SetActive(true);
    m_spinner->Object().SetActive(false);
    m_openPhotoViewButton->SetActive(true);
    m_thumbnail = std::move(picture);
    m_pictureDensity = pixelsPerUnit;
}

void PhotoFeedPhoto::CleanDeactivate() {
    // Only a cell without a picture can still have a render waiting. This comes first, since the
    // lines below clear the record that names it.
    if (m_data && !m_thumbnail) {
        if (const auto& feed = Feed()) feed->CancelPhoto(m_data);
    }
    m_thumbnail = nullptr;
    m_pictureDensity = 0;
    m_secondsInView = 0;
    m_data = nullptr;
    m_currentVisual = nullptr;
    m_picture->SetTexture(nullptr);
    m_picture->Object().SetActive(false);
    m_spinner->Object().SetActive(true);
    m_openPhotoViewButton->SetActive(false);
}

void PhotoFeedPhoto::_OpenPhotoView() {
    if (!m_data) return;
    auto params = std::make_shared<ViewPhotoPopup::EnterParams>();
    params->PhotoData = m_data;
    params->CollectionFilter = m_collectionFilter;
    FlowManager::Instance()->Trigger("ViewPhotoPopup", params);
}

PhotoFeedScreen::PhotoFeedProvider::PhotoFeedProvider(Handle<Ombrel::UI::ScrollGrid> scrollGrid,
                                                      Handle<PhotoFeedPhoto> cellTemplate,
                                                      std::shared_ptr<PhotoThumbnails> thumbnails,
                                                      std::vector<PhotoDataPtr> photoList)
    : m_scrollGrid(std::move(scrollGrid)),
      m_template(std::move(cellTemplate)),
      m_thumbnails(std::move(thumbnails)),
      m_photoList(std::move(photoList)) {
    m_scrollGrid->SetProvider(this);
}

void PhotoFeedScreen::PhotoFeedProvider::UpdateData(std::vector<PhotoDataPtr> list) {
    m_photoList = std::move(list);
    m_scrollGrid->ResetAll(true);
}

// The index must be below `ScrollGridObjectCount()`, as the access is unchecked. The filter copies
// the archived flag now, so it needs neither the cell nor the record later.
void PhotoFeedScreen::PhotoFeedProvider::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    const PhotoDataPtr& record = m_photoList[index];
    const bool archived = record->Archived();
    cell.As<PhotoFeedPhoto>()->Init(
        record, index, ScrollGridObjectCount(),
        [archived](const PhotoData& other) {
            return other.Archived() == archived && other.DataVersion() == PhotoData::CURRENT_DATA_VERSION;
        },
        m_thumbnails);
}

void PhotoFeedScreen::PhotoFeedProvider::ScrollGridObjectHidden(const Handle<ScrollGridObject>& cell) {
    cell.As<PhotoFeedPhoto>()->CleanDeactivate();
}

void PhotoFeedScreen::Describe(Type<PhotoFeedScreen>& type) {
    using Self = PhotoFeedScreen;
    // The fields bound as optional are tested for null wherever they are used; the required ones
    // are used without a test.
    type.Base<VOSKUIScreen>()
        .Required("template", &Self::m_template)
        .Required("loadingMessage", &Self::m_loadingMessage)
        .Required("archivedScrollPanel", &Self::m_archivedScrollPanel)
        .Required("unarchivedScrollPanel", &Self::m_unarchivedScrollPanel)
        .Required("clubName", &Self::m_clubName)
        .Optional("clubIcon", &Self::m_clubIcon)
        .Required("postsText", &Self::m_postsText)
        .Required("likesText", &Self::m_likesText)
        .Required("followersText", &Self::m_followersText)
        .Required("archiveButton", &Self::m_archiveButton)
        .Optional("archiveButtonLabel", &Self::m_archiveButtonLabel)
        .Optional("emptyPosted", &Self::m_emptyPosted)
        .Optional("emptyArchived", &Self::m_emptyArchived)
        .Method("OnArchivedPhotosToggle", &Self::OnArchivedPhotosToggle)
        .Method("RequestPhotos", &Self::RequestPhotos);
}

void PhotoFeedScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    GameContext::Instance()->PhotoFeedScreen = this;
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // Made before the providers, because each keeps its own `shared_ptr` to it.
    m_thumbnails = std::make_shared<PhotoThumbnails>();
    m_archivedProvider = std::make_unique<PhotoFeedProvider>(m_archivedScrollPanel, m_template, m_thumbnails);
    m_unarchivedProvider = std::make_unique<PhotoFeedProvider>(m_unarchivedScrollPanel, m_template, m_thumbnails);
    m_template->Object().SetActive(false);

    Utils::ShowFollowers(*m_likesText, PlayerProfile::GetInt(LIKES_EARNED_KEY));
    const VOSKUser* user = VOSKUser::Current();
    Utils::ShowFollowers(*m_followersText, user ? user->TotalFollowers() : 0);
    SetClubInfo();
    m_postsText->SetText("");
    m_loadingMessage->SetActive(false);

    // `BuildPhotoList` chooses the message for an empty grid by this flag, so it is reset before
    // the lists are built.
    m_archivedPhotos = false;
    m_archivedScrollPanel->Object().SetActive(false);
    m_unarchivedScrollPanel->Object().SetActive(true);
    BuildPhotoList();
    SetArchivedPhotos(false);
    if (const auto& feed = Feed()) feed->OnPhotoDataUpdated.Subscribe(this, &PhotoFeedScreen::BuildPhotoList);
}

void PhotoFeedScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    SetClubInfo();
    // The last archived photo may have gone while another view had the focus; the player then
    // returns to the posted grid instead of facing an empty one.
    if (m_archivedPhotos && m_archivedProvider->Photos().empty()) SetArchivedPhotos(false);
}

void PhotoFeedScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    m_postsCount.Kill();
    // Cells that are still drawn during the way out keep theirs.
    m_thumbnails = nullptr;
    if (const auto& feed = Feed()) {
        feed->FlushPhotoCache();
        feed->OnPhotoDataUpdated.Unsubscribe(this);
    }
    // Cleared only while it still names this screen, so that another one registered meanwhile
    // stays.
    if (GameContext::Instance()->PhotoFeedScreen.Get() == this) GameContext::Instance()->PhotoFeedScreen = nullptr;
}

void PhotoFeedScreen::BuildPhotoList() {
    std::vector<PhotoDataPtr> archived, posted;
    if (const auto& feed = Feed()) {
        auto& all = feed->AllPhotoData();
        // Newest first, and the id breaks ties, so that the order is the same every time.
        std::ranges::sort(all, [](const PhotoDataPtr& a, const PhotoDataPtr& b) {
            const DateTime ta = a->PackedPhotoData()->DateTaken(), tb = b->PackedPhotoData()->DateTaken();
            return ta != tb ? ta > tb : a->ID() > b->ID();
        });
        // Walking the newest-first list backwards gives the grids their order: photos of 1, 3 and
        // 2 May are sorted as 3, 2, 1 and reach the grid as 1, 2, 3. Of ids 8 and 5 with the same
        // date, the grid gets 5 first.
        for (auto record = all.rbegin(); record != all.rend(); ++record) {
            if ((*record)->DataVersion() < PhotoData::CURRENT_DATA_VERSION) continue;
            ((*record)->Archived() ? archived : posted).push_back(*record);
        }
    }
    // These tests must come before the lists are moved into the providers; for the same reason the
    // count below asks the provider for its size.
    if (m_emptyPosted) m_emptyPosted->SetActive(posted.empty() && !m_archivedPhotos);
    if (m_emptyArchived) m_emptyArchived->SetActive(archived.empty() && m_archivedPhotos);
    m_archivedProvider->UpdateData(std::move(archived));
    m_unarchivedProvider->UpdateData(std::move(posted));
    CountPostsUpTo(static_cast<int>(m_unarchivedProvider->Photos().size()));
}

void PhotoFeedScreen::CountPostsUpTo(int posts) {
    // The number still shown is read before the text is cleared, so that the count goes on from
    // there: from "12" to 15 posts it climbs by 3 in one second. A text that is not a number
    // counts as 0.
    const int from = Strings::ParseInt(m_postsText->Text()).value_or(0);
    m_postsText->SetText("");
    // The earlier count has to stop, or two of them would write the same text.
    m_postsCount.Kill();
    m_postsCount =
        Tween::Value(this, from, posts, 1.0f, [this](int value) { Utils::ShowFollowers(*m_postsText, value); });
}

void PhotoFeedScreen::SetArchivedPhotos(bool archived) {
    if (m_archivedPhotos == archived) return;
    // The click may already have run `OnArchivedPhotosToggle`. The flag is tested again so that
    // the grids switch once, whether or not it did.
    m_archiveButton->Click();
    if (m_archivedPhotos != archived) OnArchivedPhotosToggle();
}

void PhotoFeedScreen::OnArchivedPhotosToggle() {
    // Flipped first, since the panels, messages and label below follow the new value. The number
    // stays that of the posted photos in both modes.
    m_archivedPhotos = !m_archivedPhotos;
    m_archivedScrollPanel->Object().SetActive(m_archivedPhotos);
    m_unarchivedScrollPanel->Object().SetActive(!m_archivedPhotos);
    if (m_emptyPosted) m_emptyPosted->SetActive(!m_archivedPhotos && m_unarchivedProvider->Photos().empty());
    if (m_emptyArchived) m_emptyArchived->SetActive(m_archivedPhotos && m_archivedProvider->Photos().empty());
    if (m_archiveButtonLabel)
        m_archiveButtonLabel->SetKey(m_archivedPhotos ? "photofeed.show_posted" : "photofeed.show_archived");
    CountPostsUpTo(static_cast<int>(m_unarchivedProvider->Photos().size()));
}

PhotoFeedScreen::PhotoFeedProvider* PhotoFeedScreen::CurrentProvider() const {
    return m_archivedPhotos ? m_archivedProvider.get() : m_unarchivedProvider.get();
}

void PhotoFeedScreen::RequestPhotos() {
    if (m_requestRunning) return;
    m_requestRunning = true;
    // The routine is handed to the manager instead of being run on this component, so it can
    // outlast the screen. That is why it tests its handle after the wait, before it touches a
    // member.
    CoroutineManager::Instance()->StartRoutine(RequestRoutine());
}

Routine PhotoFeedScreen::RequestRoutine() {
    const Handle<PhotoFeedScreen> self(this);
    m_loadingMessage->SetActive(true);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoFeedService>()->GetPhotoFeed();
    if (!self) co_return;
    m_loadingMessage->SetActive(false);
    m_requestRunning = false;
    BuildPhotoList();
}

void PhotoFeedScreen::SetClubInfo() {
    const VOSKUser* user = VOSKUser::Current();
    if (!user) return;
    m_clubName->SetText(user->SocialProfileName());
    if (m_clubIcon) m_clubIcon->SetProfileIcon(user->SocialProfileIconIndex());
}
