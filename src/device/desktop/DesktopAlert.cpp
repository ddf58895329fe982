/*
 * Puts an alert on the dialog stack, where a press normally closes it and then raises OnResponse.
 */
#include "device/IAlert.h"
#include "device/desktop/DesktopDialog.h"

namespace Device {
namespace {

class DesktopAlert final : public IAlert, private DesktopDialog {
public:
    void Show(AlertContent content) override {
        m_displayAlways = content.displayAlways;
        SetFace({std::move(content.title), std::move(content.message), std::move(content.buttons)});
        Open();
    }

    void Hide() override { Close(); }
    bool IsVisible() const override { return IsOpen(); }

private:
    void Press(int button) override {
        // Closing comes before the event, so an alert shown by a handler isn't closed by this
        // press. With displayAlways set, only Hide closes it.
        Dismiss();
        OnResponse.Raise(button);
    }

    void Dismiss() override {
        if (!m_displayAlways) Close();
    }

    bool m_displayAlways = false;
};

}  // namespace

std::unique_ptr<IAlert> IAlert::Create() {
    return std::make_unique<DesktopAlert>();
}

}  // namespace Device
