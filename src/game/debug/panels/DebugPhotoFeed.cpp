#include "game/debug/panels/DebugPhotoFeed.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/model/photos/PhotoData.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugPhotoFeedPhoto)
VELMORA_TYPE(DebugPhotoFeed)

void DebugPhotoFeedPhoto::Describe(Type<DebugPhotoFeedPhoto>& type) {
    type.Required("spinner", &DebugPhotoFeedPhoto::m_spinner)
        .Optional("spinSpeed", &DebugPhotoFeedPhoto::m_spinSpeed)
        .Required("rawImage", &DebugPhotoFeedPhoto::m_rawImage)
        .Required("label", &DebugPhotoFeedPhoto::m_label);
}

std::optional<std::string> DebugPhotoFeedPhoto::Label(const PhotoData& photo) {
    const auto& packed = photo.PackedPhotoData();
    if (!packed || packed->Cats.empty() || !packed->Cats.front()) return std::nullopt;
    const VOSKUser* user = VOSKUser::Current();
    const auto cat = user ? user->GetCat(packed->Cats.front()->CatID) : nullptr;
    return Format("{0} - {1}", photo.ID(), cat ? cat->Name() : std::string());
}

void DebugPhotoFeedPhoto::Disable() {
    m_texture.reset();
    m_data.reset();
    m_rawImage->SetTexture(nullptr);
    m_rawImage->Object().SetActive(false);
    m_spinner->SetActive(true);
}

void DebugPhotoFeedPhoto::Init(std::shared_ptr<const PhotoData> data) {
    Disable();
    m_data = std::move(data);
    if (const auto label = Label(*m_data)) m_label->SetText(*label);
}

void DebugPhotoFeedPhoto::OnUpdate() {
    if (!m_data || m_texture) return;
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    const auto image = feed ? feed->TryGetPhoto(m_data) : nullptr;
    if (!image) {
        m_spinner->SetLocalRotation(m_spinner->LocalRotation() *
                                    Maths::AngleAxis(m_spinSpeed * Clock::DeltaTime(), Vec3(0, 0, 1)));
        return;
    }
    m_texture = image;
    m_rawImage->SetTexture(image);
    m_rawImage->Object().SetActive(true);
    m_spinner->SetActive(false);
}

void DebugPhotoFeed::Describe(Type<DebugPhotoFeed>& type) {
    type.Base<DebugPage>()
        .Required("template", &DebugPhotoFeed::m_template)
        .Required("requestMessage", &DebugPhotoFeed::m_requestMessage)
        .Method("_OnGetPhotosFromServerButtonPressed", &DebugPhotoFeed::_OnGetPhotosFromServerButtonPressed)
        .Method("_OnClearAllButtonPressed", &DebugPhotoFeed::_OnClearAllButtonPressed)
        .Method("_OnSaveCacheButtonPressed", &DebugPhotoFeed::_OnSaveCacheButtonPressed)
        .Method("_OnLoadCacheButtonPressed", &DebugPhotoFeed::_OnLoadCacheButtonPressed);
}

void DebugPhotoFeed::OnCreate() {
    DebugPage::OnCreate();
    m_template->Object().SetActive(false);
}

void DebugPhotoFeed::OnEnable() {
    m_requestMessage->SetActive(false);
    BuildPhotoList();
}

std::size_t DebugPhotoFeed::ShownCards() const {
    return std::ranges::count_if(m_photos, [](const auto& card) { return card->Object().IsActiveSelf(); });
}

void DebugPhotoFeed::BuildPhotoList() {
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    const auto photos = feed ? feed->AllPhotoData() : std::vector<PhotoDataPtr>{};
    for (std::size_t i = 0; i < photos.size(); ++i) {
        if (i == m_photos.size()) m_photos.push_back(Instantiate(m_template, m_template->Object().Parent()));
        m_photos[i]->Init(photos[i]);
        m_photos[i]->Object().SetActive(true);
    }
    for (std::size_t i = photos.size(); i < m_photos.size(); ++i) {
        m_photos[i]->Disable();
        m_photos[i]->Object().SetActive(false);
    }
    m_template->Object().SetActive(false);
}

void DebugPhotoFeed::_OnGetPhotosFromServerButtonPressed() {
    if (!Downloading())
        m_requestRoutine = CoroutineManager::Instance()->RegisterScheduledEnumerator(RequestPhotosAsync());
}

Routine DebugPhotoFeed::RequestPhotosAsync() {
    Handle<DebugPhotoFeed> self = this;
    m_requestMessage->SetActive(true);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoFeedService>()->GetPhotoFeed();
    if (!self) co_return;
    m_requestRoutine = {};
    BuildPhotoList();
    m_requestMessage->SetActive(false);
}

void DebugPhotoFeed::_OnClearAllButtonPressed() {
    if (const auto& feed = GameContext::Instance()->PhotoFeedManager) feed->ClearAll();
    BuildPhotoList();
}

void DebugPhotoFeed::_OnSaveCacheButtonPressed() {
    if (const auto& feed = GameContext::Instance()->PhotoFeedManager) feed->WriteCache();
}

void DebugPhotoFeed::_OnLoadCacheButtonPressed() {
    if (const auto& feed = GameContext::Instance()->PhotoFeedManager) feed->LoadCache();
    BuildPhotoList();
}
