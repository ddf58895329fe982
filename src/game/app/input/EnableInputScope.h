#pragma once

#include <string_view>

/// Blocks taps and the back key for as long as it lives, or insists on them: `const EnableInputScope block(false,
/// "Why")`. Input is on while no scope blocks it, or any scope enables it; so a popup that must be answered during a
/// blocked step holds an enabling scope. To hold one beyond a block, keep it in a `std::optional`.
class EnableInputScope {
public:
    static constexpr float DEFAULT_DELAY_BEFORE_SHOWING_SPINNER = 0.5f;

    /// The message is for whoever reads the call. The spinner is not counted: any scope that asked for it hides it.
    EnableInputScope(bool enableInput, std::string_view message, bool showLoadingSpinner = false,
                     float delayBeforeShowingSpinner = DEFAULT_DELAY_BEFORE_SHOWING_SPINNER);
    EnableInputScope(const EnableInputScope&) = delete;
    EnableInputScope& operator=(const EnableInputScope&) = delete;
    ~EnableInputScope();

    static int EnableInputCount();
    static int DisableInputCount();
    /// Whether input should be on.
    static bool EvaluateCurrentInputState();
    /// Forgets every live scope, as a reboot does. Input stays as it is until the next scope begins or ends.
    static void FlushInputState();

private:
    bool m_enabled;
    bool m_showLoadingSpinner;
};
