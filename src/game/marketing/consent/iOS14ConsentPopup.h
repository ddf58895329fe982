#pragma once

#include <memory>
#include <optional>

#include "game/app/views/VOSKUIPopup.h"
#include "lib/backend/services/consent/Consent.h"

class TextGraphic;

/// Asks for the player's privacy consent with the back end's own texts. It does not close itself: whoever opened it
/// closes it once `Result` is set.
class iOS14ConsentPopup : public VOSKUIPopup {
public:
    enum class ConsentResult { Accepted, Declined, ATTFlowActioned };

    struct EnterParams : ViewEnterParams {
        bool UseATTConsentFlow = false;
        std::shared_ptr<Ombrel::Solvane::Services::Consent> Consent;
        std::optional<ConsentResult> Result;
    };

    static void Describe(Type<iOS14ConsentPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// The back key answers nothing: the player has to choose.
    void PerformCustomBackBehaviour() override {}

    void Button_Yes();
    void Button_No();
    void Button_ManageConsent();
    void Button_PrivacyPolicy();

private:
    void SendCTAEvent(std::string_view countType) const;
    static void OpenLink(const std::string& url);

    Handle<TextGraphic> m_bodyText, m_buttonHeaderText;
    Handle<SceneObject> m_oneButtonLayoutContainer, m_twoButtonLayoutContainer;
    /// The row of links, left out while neither page has a setting.
    Handle<SceneObject> m_manageConsentButton, m_privacyPolicyButton;
    std::shared_ptr<EnterParams> m_enterParams;
};
VELMORA_ENUM(iOS14ConsentPopup::ConsentResult, Accepted, Declined, ATTFlowActioned)
