#include "game/marketing/consent/iOS14ConsentPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/marketing/consent/ConsentManager.h"
#include "lib/analytics/Analytics.h"

VELMORA_TYPE(iOS14ConsentPopup)

void iOS14ConsentPopup::Describe(Type<iOS14ConsentPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("bodyText", &iOS14ConsentPopup::m_bodyText)
        .Optional("buttonHeaderText", &iOS14ConsentPopup::m_buttonHeaderText)
        .Required("oneButtonLayoutContainer", &iOS14ConsentPopup::m_oneButtonLayoutContainer)
        .Required("twoButtonLayoutContainer", &iOS14ConsentPopup::m_twoButtonLayoutContainer)
        .Method("Button_Yes", &iOS14ConsentPopup::Button_Yes)
        .Method("Button_No", &iOS14ConsentPopup::Button_No);
}

void iOS14ConsentPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = ParamsAs<EnterParams>(viewEnterParams);
    if (!m_enterParams) throw std::invalid_argument("iOS14ConsentPopup needs its EnterParams");
    SendCTAEvent("Impression");
    m_oneButtonLayoutContainer->SetActive(m_enterParams->UseATTConsentFlow);
    m_twoButtonLayoutContainer->SetActive(!m_enterParams->UseATTConsentFlow);
    if (const auto& consent = m_enterParams->Consent) {
        Console::Info("[ConsentManager] Text set");
        m_bodyText->SetText(consent->DefaultMessage());
        if (m_buttonHeaderText) m_buttonHeaderText->SetText(consent->GetKeyedMessage("CONSENT_BUTTON_PROMPT"));
    }
}

void iOS14ConsentPopup::Button_Yes() {
    if (!m_enterParams || m_enterParams->Result) return;
    if (m_enterParams->UseATTConsentFlow) {
        // This platform has no tracking prompt of its own.
        m_enterParams->Result = ConsentResult::ATTFlowActioned;
        return;
    }
    SendCTAEvent("Conversion");
    m_enterParams->Result = ConsentResult::Accepted;
}

void iOS14ConsentPopup::Button_No() {
    if (m_enterParams && !m_enterParams->Result) m_enterParams->Result = ConsentResult::Declined;
}

void iOS14ConsentPopup::SendCTAEvent(std::string_view countType) const {
    using Ombrel::Analytics::Analytics;
    if (!Analytics::Exists()) return;
    auto event = Analytics::Event("CTA Event");
    event.AddString("countType", countType)
        .AddString("CTACategory", "PopUp")
        .AddString("CTASubCategory", ConsentManager::ANX_SUBCATEGORY);
    if (m_enterParams && m_enterParams->Consent)
        event.AddString("impressionName", m_enterParams->Consent->RegulatorySchemeID);
    event.Send();
}
