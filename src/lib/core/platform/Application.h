#pragma once

#include "engine/scene/Frame.h"

/// The app's life cycle, for plain classes. Components have `OnPause`, `OnFocus` and `OnQuit` instead.
namespace Ombrel::Core::Application {

/// True when the app goes to the background, false when it comes back.
inline Event<bool>& ApplicationPaused() {
    return Frame::OnPause();
}

inline Event<bool>& ApplicationFocused() {
    return Frame::OnFocus();
}

inline Event<>& ApplicationQuit() {
    return Frame::OnQuit();
}

}  // namespace Ombrel::Core::Application
