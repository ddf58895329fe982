#include "game/app/input/EnableInputScope.h"

#include <algorithm>

#include "engine/base/Statics.h"

namespace {

struct Counts {
    int enabling = 0;
    int blocking = 0;

    int& Of(bool enabled) { return enabled ? enabling : blocking; }
};
Resettable<Counts> s_counts;

}  // namespace

// TODO(app): switch the `InputManager`, and show and hide the spinner.
EnableInputScope::EnableInputScope(bool enableInput, std::string_view, bool showLoadingSpinner, float)
    : m_enabled(enableInput), m_showLoadingSpinner(showLoadingSpinner) {
    ++s_counts->Of(m_enabled);
}

EnableInputScope::~EnableInputScope() {
    static_cast<void>(m_showLoadingSpinner);
    int& count = s_counts->Of(m_enabled);
    count = std::max(count - 1, 0);
}

int EnableInputScope::EnableInputCount() {
    return s_counts->enabling;
}

int EnableInputScope::DisableInputCount() {
    return s_counts->blocking;
}

bool EnableInputScope::EvaluateCurrentInputState() {
    return s_counts->enabling > 0 || s_counts->blocking == 0;
}

void EnableInputScope::FlushInputState() {
    *s_counts = {};
}
