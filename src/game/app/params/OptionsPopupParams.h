#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lib/ui/flow/ViewEnterParams.h"

/// A question with up to three buttons, for "DynamicOptionsPopup". Its texts are text keys, shown again in the new
/// language whenever the player changes it.
struct OptionsPopupParams : ViewEnterParams {
    struct Button {
        /// Empty for the usual one: "No" on the left, "Yes" on the right and "OK" in the centre.
        std::string LabelKey;
        /// Called after any answer, with whether this button was the one chosen. May be empty.
        std::function<void(bool)> Callback;
    };

    std::string TitleKey;
    std::string MessageKey;
    std::optional<Button> LeftButton;
    std::optional<Button> RightButton;
    std::optional<Button> CentreButton;
};
