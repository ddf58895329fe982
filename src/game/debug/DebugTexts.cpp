/*
 * Small debug components that work apart from each other: two write a label, one switches its own
 * object off, and one is a menu page that fires flow triggers. The last two only declare fields
 * for the scene data to fill.
 */
#include "game/debug/DebugTexts.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/render/Rendering.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/QAMode.h"
#include "game/gameserver/VOSKServerConfig.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ScreenSizeText)
VELMORA_TYPE(ServerConnectionDebugText)
VELMORA_TYPE(DebugObjectDisabler)
VELMORA_TYPE(DebugFlowMachineUI)
VELMORA_TYPE(DebugInputManagerUI)
VELMORA_TYPE(DebugQualitySettingsUI)

void ScreenSizeText::Describe(Type<ScreenSizeText>& type) {
    type.Required("text", &ScreenSizeText::m_text);
}

void ScreenSizeText::OnUpdate() {
    const PixelSize size = Rendering::ScreenSize();
    // The stored size starts at -1 by -1, so the first update always writes; later ones write only
    // on a change. A screen of 1170 by 2532 reads "1170 x 2532".
    if (size.width == m_lastWidth && size.height == m_lastHeight) return;
    m_text->SetText(Format("{0} x {1}", size.width, size.height));
    m_lastWidth = size.width;
    m_lastHeight = size.height;
}

void ServerConnectionDebugText::OnFirstFrame() {
    const auto config = Ombrel::Core::ConfigManager::Instance()->GetConfig<VOSK::Online::VOSKServerConfig>();
    // Without a label on the same object nothing is written; without a config the prefix stands
    // alone.
    if (const auto text = GetComponent<SmartText>())
        text->SetText("Server Config: " + (config ? config->AssetName() : std::string()));
}

void DebugObjectDisabler::Describe(Type<DebugObjectDisabler>& type) {
    type.Optional("disabledByNoDebug", &DebugObjectDisabler::m_disabledByNoDebug)
        .Optional("disabledByVideoBuild", &DebugObjectDisabler::m_disabledByVideoBuild)
        .Optional("disabledByNonEditorBuild", &DebugObjectDisabler::m_disabledByNonEditorBuild);
}

void DebugObjectDisabler::OnFirstFrame() {
    // With the default flags the QA check alone decides. Setting disabledByNonEditorBuild switches
    // the object off in every run, a QA run included.
    if ((m_disabledByNoDebug && !QAMode::IsOn()) || m_disabledByNonEditorBuild) Object().SetActive(false);
}

void DebugFlowMachineUI::Describe(Type<DebugFlowMachineUI>& type) {
    type.Base<DebugPage>()
        .Required("inputField", &DebugFlowMachineUI::m_inputField)
        .Method("_SubmitTrigger", &DebugFlowMachineUI::_SubmitTrigger)
        .Method("_CloseOnClick", &DebugFlowMachineUI::_CloseOnClick);
}

// Runs each time the page is enabled, so text typed on an earlier visit is gone and the field is
// ready for typing at once.
void DebugFlowMachineUI::RefreshUI() {
    m_inputField->SetText("");
    m_inputField->BeginEditing();
}

void DebugFlowMachineUI::_SubmitTrigger() {
    // The text goes to the flow exactly as typed. The trigger is fired before the menu closes, and
    // closing needs m_debugMenu, which the data names or OnCreate finds among the parents.
    FlowManager::Instance()->Trigger(m_inputField->Text());
    m_debugMenu->CloseDebug();
}

void DebugFlowMachineUI::_CloseOnClick() {
    m_debugMenu->SetCurrentDebugMenu(0);
}

void DebugInputManagerUI::Describe(Type<DebugInputManagerUI>& type) {
    // Data that leaves the colours out keeps green for active and red for inactive.
    type.Optional("enableCount", &DebugInputManagerUI::m_enableCount)
        .Optional("disableCount", &DebugInputManagerUI::m_disableCount)
        .Optional("activeText", &DebugInputManagerUI::m_activeText)
        .Optional("activeColor", &DebugInputManagerUI::m_activeColor)
        .Optional("inactiveColor", &DebugInputManagerUI::m_inactiveColor)
        .Optional("messages", &DebugInputManagerUI::m_messages);
}

void DebugQualitySettingsUI::Describe(Type<DebugQualitySettingsUI>& type) {
    type.Optional("qualitySettingsValue", &DebugQualitySettingsUI::m_qualitySettingsValue)
        .Optional("qualityScoreUI", &DebugQualitySettingsUI::m_qualityScoreUI)
        .Optional("qualitySettingsScore", &DebugQualitySettingsUI::m_qualitySettingsScore)
        .Optional("gpuModel", &DebugQualitySettingsUI::m_gpuModel);
}
