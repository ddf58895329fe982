#pragma once

#include <functional>
#include <optional>

#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Asks a question with up to three buttons. It closes before any callback runs, so one may open another view.
class DynamicOptionsPopup : public VOSKUIPopup {
public:
    /// Its texts are text keys, shown again in the new language whenever the player changes it.
    struct EnterParams : ViewEnterParams {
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

    static void Describe(Type<DynamicOptionsPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    /// Answers with none of the buttons.
    void PerformCustomBackBehaviour() override { Answer(nullptr); }

    void OnLeftButtonClicked() { Answer(&EnterParams::LeftButton); }
    void OnRightButtonClicked() { Answer(&EnterParams::RightButton); }
    void OnCentreButtonClicked() { Answer(&EnterParams::CentreButton); }

private:
    using Choice = std::optional<EnterParams::Button> EnterParams::*;

    void Answer(Choice chosen);

    Handle<Ombrel::UI::LocaliseTextBase> m_titleText, m_messageText;
    Handle<SceneObject> m_leftButton, m_rightButton, m_centreButton;

    std::shared_ptr<EnterParams> m_params;
};
