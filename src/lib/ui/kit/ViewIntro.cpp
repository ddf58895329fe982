/*
 * Drives a view's scale, alpha and sound on enabling, all from tweens tied to this component so
 * that disabling it stops them together.
 */
#include "lib/ui/kit/ViewIntro.h"

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/CanvasGroup.h"
#include "lib/ui/kit/InterfaceSound.h"

VELMORA_TYPE(ViewIntro)

namespace {

constexpr float SpringSeconds = 0.24f;
constexpr float FadeSeconds = 0.14f;

}  // namespace

void ViewIntro::Describe(Type<ViewIntro>& type) {
    type.Optional("springs", &ViewIntro::m_springs)
        .Optional("fades", &ViewIntro::m_fades)
        .Optional("sound", &ViewIntro::m_sound)
        .Names("sound");
}

void ViewIntro::OnEnable() {
    const auto show = [this](float seconds) {
        if (m_springs) m_springs->SetLocalScale(Vec3(0.8f + 0.2f * Evaluate(Ease::OutBack, seconds / SpringSeconds)));
        for (const auto& group : m_fades) group->SetAlpha(Maths::Clamp01(seconds / FadeSeconds));
    };
    show(0);
    // The value is elapsed seconds, kept linear because show applies its own easing: at 0.07 the
    // groups are at half alpha, while the spring runs on to 0.24.
    Tween::Value(this, 0.0f, SpringSeconds, SpringSeconds, show).SetEase(Ease::Linear).SetUnscaled();

    // A view that is loaded ahead of its use is hidden again before this is due.
    Tween::DelayedCall(this, 0.03f, [this] { PlayInterfaceSound(m_sound); }).SetUnscaled();
}

void ViewIntro::OnDisable() {
    Tween::KillAll(this);
}
