/*
 * Counts the live scopes of each kind in state shared by the whole program. Beginning or ending a
 * scope changes one count and then hands the state worked out from both to the input manager. The
 * spinner is switched separately and plays no part in that result.
 */
#include "game/app/input/EnableInputScope.h"

#include <algorithm>

#include "engine/base/Statics.h"
#include "game/app/input/InputManager.h"
#include "game/app/loading/LoadingSpinnerPopup.h"

namespace {

struct Counts {
    int enabling = 0;
    int blocking = 0;

    int& Of(bool enabled) { return enabled ? enabling : blocking; }
};
Resettable<Counts> s_counts;

void SwitchInput() {
    // With no manager yet, only the counts change; a scope that begins or ends once it exists
    // passes the state on.
    if (InputManager::Exists()) InputManager::Instance()->EnableInput(EnableInputScope::EvaluateCurrentInputState());
}

void ShowSpinner(bool show, float delay) {
    if (const auto spinner = LoadingSpinnerPopup::Instance()) spinner->Enable(show, delay);
}

}  // namespace

EnableInputScope::EnableInputScope(bool enableInput, std::string_view, bool showLoadingSpinner,
                                   float delayBeforeShowingSpinner)
    : m_enabled(enableInput), m_showLoadingSpinner(showLoadingSpinner) {
    ++s_counts->Of(m_enabled);
    SwitchInput();
    if (m_showLoadingSpinner) ShowSpinner(true, delayBeforeShowingSpinner);
}

EnableInputScope::~EnableInputScope() {
    int& count = s_counts->Of(m_enabled);
    // A scope that outlives FlushInputState still ends here. Without the floor the count would
    // reach -1, and the next blocking scope would only bring it to 0 and block nothing.
    count = std::max(count - 1, 0);
    SwitchInput();
    if (m_showLoadingSpinner) ShowSpinner(false, 0);
}

int EnableInputScope::EnableInputCount() {
    return s_counts->enabling;
}

int EnableInputScope::DisableInputCount() {
    return s_counts->blocking;
}

bool EnableInputScope::EvaluateCurrentInputState() {
    // One enabling scope outweighs any number of blocking ones: 1 against 3 is on, 0 against 1 is
    // off, and 0 against 0 is on.
    return s_counts->enabling > 0 || s_counts->blocking == 0;
}

void EnableInputScope::FlushInputState() {
    *s_counts = {};
}
