/*
 * Keeps the open dialogs in a shared stack of plain pointers, newest last, and raises an event
 * when the stack or the top one's face changes.
 */
#include "device/desktop/DesktopDialog.h"

#include <algorithm>

#include "engine/base/Statics.h"

namespace Device {
namespace {

struct Dialogs {
    std::vector<DesktopDialog*> open;
    Event<> onTopChanged;
};

Resettable<Dialogs> s_dialogs;

}  // namespace

DesktopDialog* DesktopDialog::Top() {
    return s_dialogs->open.empty() ? nullptr : s_dialogs->open.back();
}

Event<>& DesktopDialog::OnTopChanged() {
    return s_dialogs->onTopChanged;
}

void DesktopDialog::SetFace(Face face) {
    m_face = std::move(face);
    if (Top() == this) OnTopChanged().Raise();
}

void DesktopDialog::Open() {
    if (IsOpen()) return;
    s_dialogs->open.push_back(this);
    OnTopChanged().Raise();
}

void DesktopDialog::Close() {
    // The destructor calls this too, so no dangling pointer stays in the stack; closing a dialog
    // that isn't open raises nothing.
    if (std::erase(s_dialogs->open, this) > 0) OnTopChanged().Raise();
}

bool DesktopDialog::IsOpen() const {
    return std::ranges::count(s_dialogs->open, this) > 0;
}

}  // namespace Device
