/*
 * Shows the available qualities as buttons, remembers the tapped one and changes nothing until the
 * player applies it. A tap travels from the button's event into m_newQuality, which OnApplyClick
 * compares with the current and the recommended quality. It then closes the menu, applies the
 * choice directly, or opens the warning popup with a callback that applies it. Both ways of
 * applying end in ApplyQuality, which sets the quality and triggers the reboot.
 */
#include "game/boot/settings/GraphicsSettingsPopup.h"

#include "engine/assets/Type.h"
#include "game/boot/RebootScreen.h"
#include "lib/content/quality/DeviceQualityManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

using Ombrel::DeviceQualities::DeviceQualityManager;

VELMORA_TYPE(GraphicsSettingsPopup)
VELMORA_TYPE(GraphicsWarningPopup)

namespace {

void ApplyQuality(const std::string& quality) {
    // Set before the trigger, so that the new quality is already in place when the reboot starts.
    DeviceQualityManager::Instance()->GetDeviceQuality().ApplyUserQualitySettings(quality);
    FlowManager::Instance()->Trigger("Reboot", std::make_shared<RebootScreen::EnterParams>(true, false));
}

}  // namespace

void GraphicsSettingsPopup::Describe(Type<GraphicsSettingsPopup>& type) {
    type.Required("graphicsOptionButtons", &GraphicsSettingsPopup::m_graphicsOptionButtons)
        .Required("parentObject", &GraphicsSettingsPopup::m_parentObject)
        .Required("defaultQuality", &GraphicsSettingsPopup::m_defaultQuality)
        .Method("OnApplyClick", &GraphicsSettingsPopup::OnApplyClick)
        .Method("OnCancelClick", &GraphicsSettingsPopup::OnCancelClick);
}

void GraphicsSettingsPopup::OnCreate() {
    const auto& quality = DeviceQualityManager::Instance()->GetDeviceQuality();
    m_currentQuality =
        quality.CurrentQualitySetting() ? quality.CurrentQualitySetting()->QualityName : m_defaultQuality;
    m_qualityNames = quality.GetSettingNames();
    m_defaultQualityName = PlayerProfile::GetString(PlayerPrefKeys::QUALITY_DEFAULT_LEVEL);

    for (size_t i = 0; i < m_graphicsOptionButtons.size(); ++i) {
        GraphicsOptionButton& button = *m_graphicsOptionButtons[i];
        // With five buttons and three names, buttons 3 and 4 are hidden and never subscribed.
        // Names beyond the last button are not offered.
        button.Object().SetActive(i < m_qualityNames.size());
        if (i >= m_qualityNames.size()) continue;
        button.OnQualitySelected.Subscribe(this, &GraphicsSettingsPopup::NewCurrentQuality);
        button.SetQuality(m_qualityNames[i]);
        button.ToggleState(button.Quality() == m_currentQuality);
        if (button.Quality() == m_defaultQualityName) button.MakeRecommended();
    }
}

void GraphicsSettingsPopup::NewCurrentQuality(const Handle<GraphicsOptionButton>& button) {
    for (const auto& other : m_graphicsOptionButtons) other->ToggleState(other == button);
    m_newQuality = button->Quality();
}

bool GraphicsSettingsPopup::SelectedHigherThanRecommended() const {
    // Compares positions in the ascending list. With low, medium, high and medium recommended,
    // high gives 1 < 2 and so true, while medium gives 1 < 1 and so false. A recommended name that
    // is not in the list is found at the end, which is below nothing, so no warning appears.
    return std::ranges::find(m_qualityNames, m_defaultQualityName) < std::ranges::find(m_qualityNames, m_newQuality);
}

void GraphicsSettingsPopup::OnApplyClick() {
    // Empty means that no button has been tapped. That, or a tap on the quality already in use,
    // only closes the menu and spares the player a reboot.
    if (m_newQuality.empty() || m_newQuality == m_currentQuality) return OnCancelClick();
    if (!SelectedHigherThanRecommended()) return ApplyQuality(m_newQuality);
    const auto warning = std::make_shared<GraphicsWarningPopup::EnterParams>();
    // The callback holds its own copy of the name, so it does not depend on this component when
    // the player confirms.
    warning->OnConfirm = [quality = m_newQuality] { ApplyQuality(quality); };
    FlowManager::Instance()->Trigger("ShowGraphicsWarning", warning);
}

void GraphicsWarningPopup::Describe(Type<GraphicsWarningPopup>& type) {
    type.Base<VOSKUIPopup>().Method("ConfirmOnClick", &GraphicsWarningPopup::ConfirmOnClick);
}

void GraphicsWarningPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
}

void GraphicsWarningPopup::ConfirmOnClick() {
    if (m_enterParams && m_enterParams->OnConfirm) m_enterParams->OnConfirm();
}
