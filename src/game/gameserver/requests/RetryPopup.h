#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/gameserver/requests/RetryPopupParams.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// A popup that can come over anything, and so leaves the HUD and the 3D scenes as they are.
class AErrorPopup : public VOSKUIPopup {
public:
    void OnViewEnter(const ViewParams&) override {}
    void OnViewExit() override {}
    void OnFocusRegained() override { Object().SetActive(true); }
};

/// Reports a failed call, or any message that the player must acknowledge, with what support would ask for beneath it.
class RetryPopup : public AErrorPopup {
public:
    using EnterParams = RetryPopupParams;

    static void Describe(Type<RetryPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void RetryOnClick();
    void ContinueOnClick();

private:
    void ShowMessage(const EnterParams& params) const;
    void ShowAndReportCode(const EnterParams& params) const;

    Handle<Ombrel::UI::LocaliseTextBase> m_titleText, m_errorText, m_subErrorText, m_continueButtonText;
    Handle<SceneObject> m_retryButton, m_continueButton;
    std::shared_ptr<EnterParams> m_enterParams;
};

/// Says that the servers cannot be reached. Retry, or closing it, sends the call again; where the caller can do without
/// the reply (`CanContinue`), Continue and the back key give the call up, so that an offline player is never held here.
class ConnectionErrorPopup : public AErrorPopup {
public:
    using EnterParams = RetryPopupParams;

    static void Describe(Type<ConnectionErrorPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override;
    void ContinueOnClick();

private:
    Handle<SceneObject> m_continueButton;
    std::shared_ptr<EnterParams> m_enterParams;
    /// As it was on entry: a call that comes to share the open popup changes no button.
    bool m_canContinue = false;
};
