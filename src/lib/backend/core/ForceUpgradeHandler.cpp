/*
 * Answers an error by showing the upgrade alert and reporting `Fatal` without waiting for the
 * player. The alert is created on first use and kept, so its button is subscribed only once.
 */
#include "lib/backend/core/ForceUpgradeHandler.h"

#include "device/ILinks.h"
#include "engine/assets/Type.h"
#include "lib/core/platform/Links.h"

namespace Ombrel::Solvane::AppIntegration {

VELMORA_TYPE(ForceUpgradeHandler)

void ForceUpgradeHandler::Describe(Type<ForceUpgradeHandler>& type) {
    type.Optional("title", &ForceUpgradeHandler::m_title)
        .Optional("body", &ForceUpgradeHandler::m_body)
        .Optional("button", &ForceUpgradeHandler::m_button)
        .Optional("url", &ForceUpgradeHandler::m_url);
}

Task<RequestManager::ErrorResponses> ForceUpgradeHandler::ConsumeAsync(int) {
    if (!m_alertView) {
        m_alertView = std::make_unique<Core::AlertView>();
        m_alertView->ButtonPressed.Subscribe(this, &ForceUpgradeHandler::OnButtonPressed);
    }
    // Texts come through the virtual getters at each showing, so a derived class's translations
    // apply. Further errors leave a visible alert as it is.
    if (!m_alertView->IsVisible()) m_alertView->ShowAlways(Title(), Body(), Button());
    co_return RequestManager::ErrorResponses::Fatal;
}

std::string ForceUpgradeHandler::URL() const {
    return m_url.empty() ? Core::Links::RateGame() : m_url;
}

void ForceUpgradeHandler::OnButtonPressed() {
    Device::ILinks::Current().Open(URL());
}

}  // namespace Ombrel::Solvane::AppIntegration
