#include "game/hud/DynamicOptionsPopup.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DynamicOptionsPopup)

namespace {

void ShowButton(SceneObject& object, const std::optional<DynamicOptionsPopup::EnterParams::Button>& button,
                const std::string& defaultKey) {
    object.SetActive(button.has_value());
    if (!button) return;
    object.GetComponentInChildren<TextGraphic>(Inactive::Include)
        ->SetText(button->Label.empty() ? LocalisationManager::Instance()->Translate(defaultKey) : button->Label);
}

}  // namespace

void DynamicOptionsPopup::Describe(Type<DynamicOptionsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("titleText", &DynamicOptionsPopup::m_titleText)
        .Required("messageText", &DynamicOptionsPopup::m_messageText)
        .Required("leftButton", &DynamicOptionsPopup::m_leftButton)
        .Required("rightButton", &DynamicOptionsPopup::m_rightButton)
        .Required("centreButton", &DynamicOptionsPopup::m_centreButton)
        .Method("OnLeftButtonClicked", &DynamicOptionsPopup::OnLeftButtonClicked)
        .Method("OnRightButtonClicked", &DynamicOptionsPopup::OnRightButtonClicked)
        .Method("OnCentreButtonClicked", &DynamicOptionsPopup::OnCentreButtonClicked);
}

void DynamicOptionsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_params = ParamsAs<EnterParams>(viewEnterParams);
    if (!m_params) throw std::invalid_argument("DynamicOptionsPopup needs its EnterParams");

    m_titleText->SetText(m_params->Title);
    m_messageText->SetText(m_params->Message);
    ShowButton(*m_leftButton, m_params->LeftButton, "core.no");
    ShowButton(*m_rightButton, m_params->RightButton, "core.yes");
    ShowButton(*m_centreButton, m_params->CentreButton, "core.ok");
}

void DynamicOptionsPopup::Answer(Choice chosen) {
    const auto question = std::exchange(m_params, nullptr);
    ClosePopup();
    if (!question) return;

    for (const Choice choice : {&EnterParams::LeftButton, &EnterParams::RightButton, &EnterParams::CentreButton}) {
        const auto& button = (*question).*choice;
        if (button && button->Callback) button->Callback(choice == chosen);
    }
}
