/*
 * Mirrors the topmost desktop dialog in a fixed set of scene objects and passes the player's input
 * back to it. A change of the top dialog calls `Refresh`, which fills the panel from the dialog's
 * face, while `OnUpdate` turns the back key into a dismissal and an ended touch into a press of a
 * button's index.
 */
#include "game/app/errors/SystemDialogView.h"

#include "device/desktop/DesktopDialog.h"
#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/input/Input.h"

using Device::DesktopDialog;

VELMORA_TYPE(SystemDialogView)

void SystemDialogView::Describe(Type<SystemDialogView>& type) {
    type.Required("panel", &SystemDialogView::m_panel)
        .Required("title", &SystemDialogView::m_title)
        .Required("screen", &SystemDialogView::m_screen)
        .Required("body", &SystemDialogView::m_body)
        .Required("buttons", &SystemDialogView::m_buttons);
}

void SystemDialogView::OnCreate() {
    DesktopDialog::OnTopChanged().Subscribe(this, &SystemDialogView::Refresh);
    // Picks up a dialog that was already open before the subscription.
    Refresh();
}

void SystemDialogView::OnUpdate() {
    if (DesktopDialog::Top() && Input::WasBackPressed()) {
        Input::TakeKeys();
        DesktopDialog::Top()->Dismiss();
    }
    // The buttons are tested here because the game may have switched the event system off.
    for (const Touch& touch : Input::Touches()) {
        // The top dialog is looked up again for each touch, since an earlier press may have closed
        // it.
        if (touch.phase != TouchPhase::Ended || touch.isEmulatedPinch || !DesktopDialog::Top()) continue;
        const auto pressed = std::ranges::find_if(m_buttons, [&](const auto& button) {
            // Buttons the face does not use stay in the list, inactive, and must not catch a
            // touch.
            return button->IsActiveSelf() && RectTransform::Of(*button).ContainsScreenPoint(touch.position);
        });
        if (pressed != m_buttons.end()) DesktopDialog::Top()->Press(static_cast<int>(pressed - m_buttons.begin()));
    }
}

void SystemDialogView::Refresh() {
    const DesktopDialog* dialog = DesktopDialog::Top();
    m_panel->SetActive(dialog != nullptr);
    if (!dialog) return;

    const DesktopDialog::Face& face = dialog->GetFace();
    m_screen->SetActive(face.fullScreen);
    m_title->SetText(face.title);
    m_body->SetText(face.body);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // With three buttons and a face of two, 0 and 1 show and 2 is hidden; `Press` gets the
        // same index.
        m_buttons[i]->SetActive(i < face.buttons.size());
        if (i < face.buttons.size()) m_buttons[i]->GetComponentInChildren<TextGraphic>()->SetText(face.buttons[i]);
    }
}
