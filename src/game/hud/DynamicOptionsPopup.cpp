/*
 * Fills a popup with a title, a message and up to three buttons, then reports the answer to the
 * buttons' callbacks. OnViewEnter stores the parameters, and every click or back action ends in
 * Answer, which uses them up.
 */
#include "game/hud/DynamicOptionsPopup.h"

#include "engine/assets/Type.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(DynamicOptionsPopup)

namespace {

void ShowButton(SceneObject& object, const std::optional<DynamicOptionsPopup::EnterParams::Button>& button,
                const std::string& defaultKey) {
    object.SetActive(button.has_value());
    if (!button) return;
    // The label is looked up among inactive objects too, so it is found even if it or its parent
    // is hidden.
    object.GetComponentInChildren<LocaliseTextBase>(Inactive::Include)
        ->SetKey(button->LabelKey.empty() ? defaultKey : button->LabelKey);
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
    // Parameters of another type are refused as well as missing ones.
    if (!m_params) throw std::invalid_argument("DynamicOptionsPopup needs its EnterParams");

    m_titleText->SetKey(m_params->TitleKey);
    m_messageText->SetKey(m_params->MessageKey);
    ShowButton(*m_leftButton, m_params->LeftButton, "core.no");
    ShowButton(*m_rightButton, m_params->RightButton, "core.yes");
    ShowButton(*m_centreButton, m_params->CentreButton, "core.ok");
}

void DynamicOptionsPopup::Answer(Choice chosen) {
    // Taking the parameters out means a second click finds none and calls nothing. The local
    // pointer also keeps them alive if a callback opens this popup again.
    const auto question = std::exchange(m_params, nullptr);
    ClosePopup();
    if (!question) return;

    for (const Choice choice : {&EnterParams::LeftButton, &EnterParams::RightButton, &EnterParams::CentreButton}) {
        const auto& button = (*question).*choice;
        // Every button given hears the outcome, not just the one clicked: with left and right
        // shown, a click on right calls left with false, then right with true. Going back gives
        // false to all.
        if (button && button->Callback) button->Callback(choice == chosen);
    }
}
