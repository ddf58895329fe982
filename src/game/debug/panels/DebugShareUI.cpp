#include "game/debug/panels/DebugShareUI.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Random.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/VOSKUser.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "lib/core/platform/Links.h"
#include "lib/sharing/SocialSharing.h"

VELMORA_TYPE(DebugShareUI)

void DebugShareUI::Describe(Type<DebugShareUI>& type) {
    type.Base<DebugPage>()
        .Required("rawImage", &DebugShareUI::m_rawImage)
        .Required("text", &DebugShareUI::m_text)
        .Method("RerollImage", &DebugShareUI::RerollImage)
        .Method("Share", &DebugShareUI::Share);
}

std::string DebugShareUI::StorageName(const CatData& cat) {
    // A cat's name is the player's own text: it may not steer where the file goes.
    return Ombrel::SocialSharing::SocialSharing::GetValidLocalStorageName(cat.Name(), "VLR_Cat");
}

void DebugShareUI::OnCreate() {
    DebugPage::OnCreate();
    RerollImage();
}

void DebugShareUI::OnDestroy() {
    ReleasePortrait();
}

void DebugShareUI::RerollImage() {
    if (m_loading) StopRoutine(std::exchange(m_loading, {}));
    m_loading = StartRoutine(LoadImage());
}

void DebugShareUI::ReleasePortrait() {
    m_renderTexture = nullptr;
    if (std::exchange(m_pending, nullptr) && m_visuals && CatPortraitManager::Exists())
        CatPortraitManager::Instance()->ReturnPortraitTexture(*m_visuals, PortraitTypes::Rehomed,
                                                              PortraitSizes::Size600);
    m_visuals.reset();
}

Routine DebugShareUI::LoadImage() {
    const VOSKUser* user = VOSKUser::Current();
    if (!user || user->OwnedCats().empty() || !CatPortraitManager::Exists()) co_return;
    const auto& cats = user->OwnedCats();
    const CatPtr cat = cats[Random::Shared().Range(0, static_cast<int>(cats.size()))];
    ReleasePortrait();
    m_visuals = cat->Visuals();
    m_pending =
        CatPortraitManager::Instance()->GetPortraitTexture(*m_visuals, PortraitTypes::Rehomed, PortraitSizes::Size600);
    const auto pending = m_pending;
    co_await WaitUntil([pending] { return !pending || pending->Ready || pending->Failed; });
    if (!pending || !pending->Ready) co_return;
    m_randomCat = cat;
    m_renderTexture = pending;
    m_rawImage->SetTexture(pending->Texture);
    m_loading = {};
}

void DebugShareUI::Share() {
    if (!m_renderTexture || !m_renderTexture->Texture || !m_randomCat) return;
    const auto readable = EngineUtils::ToTexture2D(*m_renderTexture->Texture);
    Ombrel::SocialSharing::SocialSharing::Instance()->ShareImage(
        *readable, m_text->Text(), Ombrel::Core::Links::SharePage(), StorageName(*m_randomCat),
        Ombrel::SocialSharing::SocialSharingFileTypes::PNG);
}
