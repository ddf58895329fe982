/*
 * Shows the back end's consent texts and records the player's choice in the parameters shared with
 * the opener, which reads `Result` from there. Entering the view stores those parameters first,
 * and the event, the layout and the button handlers all work from them. The first answer stands,
 * as both answer buttons do nothing once `Result` is set. The two link buttons leave the answer
 * untouched.
 */
#include "game/marketing/consent/iOS14ConsentPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/hud/helpers/OutsideLinks.h"
#include "game/marketing/consent/ConsentManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/content/audio/AudioManager.h"

VELMORA_TYPE(iOS14ConsentPopup)

void iOS14ConsentPopup::Describe(Type<iOS14ConsentPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("bodyText", &iOS14ConsentPopup::m_bodyText)
        .Optional("buttonHeaderText", &iOS14ConsentPopup::m_buttonHeaderText)
        .Required("oneButtonLayoutContainer", &iOS14ConsentPopup::m_oneButtonLayoutContainer)
        .Required("twoButtonLayoutContainer", &iOS14ConsentPopup::m_twoButtonLayoutContainer)
        .Method("Button_Yes", &iOS14ConsentPopup::Button_Yes)
        .Optional("manageConsentButton", &iOS14ConsentPopup::m_manageConsentButton)
        .Optional("privacyPolicyButton", &iOS14ConsentPopup::m_privacyPolicyButton)
        .Method("Button_No", &iOS14ConsentPopup::Button_No)
        .Method("Button_ManageConsent", &iOS14ConsentPopup::Button_ManageConsent)
        .Method("Button_PrivacyPolicy", &iOS14ConsentPopup::Button_PrivacyPolicy);
}

void iOS14ConsentPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = ParamsAs<EnterParams>(viewEnterParams);
    // Without the parameters there would be nowhere to put an answer, so entry fails here.
    if (!m_enterParams) throw std::invalid_argument("iOS14ConsentPopup needs its EnterParams");
    // Sent after `m_enterParams` is set, since the event takes its impression name from the
    // consent in there.
    SendCTAEvent("Impression");
    // Exactly one layout shows: with `UseATTConsentFlow` true the single button, otherwise the
    // pair.
    m_oneButtonLayoutContainer->SetActive(m_enterParams->UseATTConsentFlow);
    m_twoButtonLayoutContainer->SetActive(!m_enterParams->UseATTConsentFlow);
    if (m_manageConsentButton)
        m_manageConsentButton->SetActive(OutsideLinks::HasAddress(ConsentManager::ManageConsentLink()));
    if (m_privacyPolicyButton)
        m_privacyPolicyButton->SetActive(OutsideLinks::HasAddress(ConsentManager::PrivacyPolicyLink()));
    // Without a consent object both texts stay as they were.
    if (const auto& consent = m_enterParams->Consent) {
        Console::Info("[ConsentManager] Text set");
        m_bodyText->SetText(consent->DefaultMessage());
        if (m_buttonHeaderText) m_buttonHeaderText->SetText(consent->GetKeyedMessage("CONSENT_BUTTON_PROMPT"));
    }
}

void iOS14ConsentPopup::Button_Yes() {
    // A second tap neither changes the answer nor counts another conversion.
    if (!m_enterParams || m_enterParams->Result) return;
    if (m_enterParams->UseATTConsentFlow) {
        // This platform has no tracking prompt of its own.
        m_enterParams->Result = ConsentResult::ATTFlowActioned;
        // Leaves before the conversion event, so this flow reports only its impression.
        return;
    }
    SendCTAEvent("Conversion");
    m_enterParams->Result = ConsentResult::Accepted;
}

void iOS14ConsentPopup::Button_No() {
    // Declining sends no event.
    if (m_enterParams && !m_enterParams->Result) m_enterParams->Result = ConsentResult::Declined;
}

void iOS14ConsentPopup::Button_ManageConsent() {
    OpenLink(ConsentManager::ManageConsentLink());
}

void iOS14ConsentPopup::Button_PrivacyPolicy() {
    OpenLink(ConsentManager::PrivacyPolicyLink());
}

void iOS14ConsentPopup::OpenLink(const std::string& url) {
    // The sound is optional; the link opens without it too.
    if (AudioManager::Exists()) AudioManager::Instance()->PlayOneShot("event:/UIMenu/Buttons/InfoButton");
    OutsideLinks::Open(url);
}

void iOS14ConsentPopup::SendCTAEvent(std::string_view countType) const {
    using Ombrel::Analytics::Analytics;
    if (!Analytics::Exists()) return;
    auto event = Analytics::Event("CTA Event");
    event.AddString("countType", countType)
        .AddString("CTACategory", "PopUp")
        .AddString("CTASubCategory", ConsentManager::ANX_SUBCATEGORY);
    // The scheme's id tells the events of different regulations apart; without a consent the field
    // is left out.
    if (m_enterParams && m_enterParams->Consent)
        event.AddString("impressionName", m_enterParams->Consent->RegulatorySchemeID);
    event.Send();
}
