/*
 * Puts a portrait on a raw image, borrowing the texture from the portrait manager and giving it
 * back when the look or kind changes or the component is disabled. The Show overloads lead to
 * PrepareDisplay, which stores the look; Refresh then borrows the texture if the component is
 * active, and otherwise OnEnable does so later. The stored look, kind and size are the key for the
 * return, so ReleaseTexture has to run before one of them changes.
 */
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTarget.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"

VELMORA_TYPE(CatPortraitComponent)

void CatPortraitComponent::Describe(Type<CatPortraitComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("ignoreCompositeCalls", &CatPortraitComponent::m_ignoreCompositeCalls)
        .Optional("portraitType", &CatPortraitComponent::m_portraitType)
        .Optional("portraitSize", &CatPortraitComponent::m_portraitSize)
        .Required("image", &CatPortraitComponent::m_image)
        .Optional("coverObject", &CatPortraitComponent::m_coverObject)
        .Optional("setActiveWithData", &CatPortraitComponent::m_setActiveWithData);
}

void CatPortraitComponent::Show(const CatPtr& cat) {
    if (!m_ignoreCompositeCalls) PrepareDisplay(cat);
}

void CatPortraitComponent::Show(const CatVisuals& visuals) {
    if (!m_ignoreCompositeCalls) PrepareDisplay(nullptr, visuals);
}

void CatPortraitComponent::Show(const std::shared_ptr<const Balancing::RewardData>& reward) {
    const bool namesCat = reward && !reward->RewardCustomCatID.empty();
    const auto row =
        namesCat ? BalancingData::InUse().Get<CatCustomBalancingData>().GetData(reward->RewardCustomCatID) : nullptr;
    if (!row) return Object().SetActive(false);
    Show(CatPtr(CatData::FromCustom(*row)));
    if (m_setActiveWithData) Object().SetActive(true);
}

void CatPortraitComponent::PrepareDisplay(const CatPtr& catData, const std::optional<CatVisuals>& catVisuals) {
    // A cat that may not be shown leaves the previous portrait in place.
    if (catData && !CanShow(catData)) return;
    const std::optional<CatVisuals> visuals = catData ? catData->Visuals() : catVisuals;
    // Showing an equal look again keeps the texture, so repeated calls cause no return and no new
    // request.
    if (!visuals || visuals == m_catVisuals) return;
    ReleaseTexture();
    m_catVisuals = visuals;
    Refresh();
}

void CatPortraitComponent::ChangePortraitType(PortraitTypes newType) {
    if (newType == m_portraitType) return;
    ReleaseTexture();
    m_portraitType = newType;
    Refresh();
}

void CatPortraitComponent::Refresh() {
    // Holding a portrait already ends the call here, so a component owes the manager at most one
    // return.
    if (!m_catVisuals || m_renderData || !IsActiveAndEnabled()) return;
    m_renderData = CatPortraitManager::Instance()->GetPortraitTexture(*m_catVisuals, m_portraitType, m_portraitSize);
    m_image->SetTexture(m_renderData->Texture);
    m_image->SetEnabled(true);
    if (m_coverObject) StartRoutine(CoverUntilReady());
}

Routine CatPortraitComponent::CoverUntilReady() {
    m_coverObject->SetActive(!Ready());
    // Release and failure end the wait too; otherwise the cover would stay up for a portrait that
    // never becomes ready.
    co_await WaitUntil([this] { return !m_renderData || m_renderData->Ready || m_renderData->Failed; });
    m_coverObject->SetActive(false);
}

void CatPortraitComponent::ReleaseTexture() {
    // The record is cleared before anything else, so a second call does nothing and the portrait
    // is not returned twice.
    if (!std::exchange(m_renderData, nullptr)) return;
    if (CatPortraitManager::Exists())
        CatPortraitManager::Instance()->ReturnPortraitTexture(*m_catVisuals, m_portraitType, m_portraitSize);
    if (!m_image) return;
    m_image->SetTexture(nullptr);
    m_image->SetEnabled(false);
}
