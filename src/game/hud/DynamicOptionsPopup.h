#pragma once

#include <functional>
#include <optional>

#include "game/app/views/VOSKUIPopup.h"

/// Asks a question with up to three buttons.
// TODO(hud): the popup itself, and its scene.
class DynamicOptionsPopup : public VOSKUIPopup {
public:
    /// Its texts are already translated.
    struct EnterParams : ViewEnterParams {
        struct Button {
            std::string Label;
            /// Called after any answer, with whether this button was the one chosen. May be empty.
            std::function<void(bool)> Callback;
        };

        std::string Title;
        std::string Message;
        std::optional<Button> LeftButton;
        std::optional<Button> RightButton;
        std::optional<Button> CentreButton;
    };
};
