#pragma once

#include <functional>
#include <optional>

#include "game/app/params/OptionsPopupParams.h"
#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Asks a question with up to three buttons. It closes before any callback runs, so one may open another view.
class DynamicOptionsPopup : public VOSKUIPopup {
public:
    using EnterParams = OptionsPopupParams;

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
