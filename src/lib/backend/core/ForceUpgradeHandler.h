#pragma once

#include "engine/scene/Component.h"
#include "lib/backend/core/requests/ARequestErrorHandler.h"
#include "lib/core/platform/AlertView.h"

namespace Ombrel::Solvane::AppIntegration {

/// Answers the back end's "this app is too old" with an alert that cannot be dismissed, whose one button opens the
/// page to upgrade from. It sits beside the `SolvaneManager`; an app derives from it to translate the texts.
class ForceUpgradeHandler : public Component, public RequestManager::IErrorConsumer {
public:
    static void Describe(Type<ForceUpgradeHandler>& type);

    /// Shows the alert unless it is showing. Always `Fatal`.
    Task<RequestManager::ErrorResponses> ConsumeAsync(int errorCode) override;
    bool IsAlertVisible() const { return m_alertView && m_alertView->IsVisible(); }

    virtual std::string Title() const { return m_title; }
    virtual std::string Body() const { return m_body; }
    virtual std::string Button() const { return m_button; }
    /// The app's store page, unless another is authored.
    virtual std::string URL() const;

protected:
    virtual void OnButtonPressed();

private:
    static constexpr const char* Unset = "APP MUST SET";

    std::string m_title = Unset;
    std::string m_body = Unset;
    std::string m_button = Unset;
    std::string m_url;
    std::unique_ptr<Core::AlertView> m_alertView;
};

}  // namespace Ombrel::Solvane::AppIntegration
