#pragma once

#include "game/app/params/InfoScrollParams.h"
#include "game/app/views/VOSKUIPopup.h"

namespace Ombrel::UI {
class LocaliseSmartText;
}
using Ombrel::UI::LocaliseSmartText;

/// A scrolling help text on cat ratings and genes, opened by "GoToInfoScrollPopup" from the help buttons of tooltips.
/// Without parameters, or for the default help, it keeps the general text of its scene.
class InfoScrollPopup : public VOSKUIPopup {
public:
    using HelpType = InfoHelpType;
    using EnterParams = InfoScrollParams;

    static void Describe(Type<InfoScrollPopup>& type);
    /// Empty for the default help.
    static std::string TextKey(HelpType helpType);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Handle<LocaliseSmartText> m_text;
};
