/*
 * Passes dialogs to the device's alert and turns its response codes into `ButtonPressed` events.
 * The subscription is made in the constructor, before a dialog can be shown through this object.
 */
#include "lib/core/platform/AlertView.h"

#include "lib/core/logging/Log.h"

namespace Ombrel::Core {

constexpr LogCategory AlertViewCategory{"AlertView"};
// Valid codes are button indexes, 0 to 2.
constexpr int MostButtons = 3;

AlertView::AlertView() {
    m_alertView->OnResponse.Subscribe(this, &AlertView::OnResponseCode);
}

void AlertView::Show(std::string title, std::string message, std::vector<std::string> buttons) {
    m_alertView->Show({std::move(title), std::move(message), std::move(buttons)});
}

void AlertView::ShowAlways(std::string title, std::string message, std::string button0) {
    m_alertView->Show({std::move(title), std::move(message), {std::move(button0)}, true});
}

void AlertView::OnResponseCode(int responseCode) {
    Log::Info(AlertViewCategory, "OnAlertResponse");
    // A code such as -1 or 3 is logged and raises no event, so listeners get only indexes in
    // range.
    if (responseCode < 0 || responseCode >= MostButtons) {
        Log::Info(AlertViewCategory, "Unrecognised AlertView Response Code: {0}", responseCode);
        return;
    }
    ButtonPressed.Raise(responseCode);
}

}  // namespace Ombrel::Core
