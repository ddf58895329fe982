/*
 * Counts frames and, when a reading is due, divides them by the real time since the last one.
 */
#include "lib/ui/widgets/diagnostics/FPSCounter.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "lib/text/SmartText.h"

namespace Ombrel::UI {

VELMORA_TYPE(FPSCounter)

void FPSCounter::Describe(Type<FPSCounter>& type) {
    type.Needs<SmartText>()
        .Optional("updateFrequency", &FPSCounter::m_updateFrequency)
        .Method("ToggleDisplay", &FPSCounter::ToggleDisplay);
}

void FPSCounter::OnEnable() {
    m_lastTime = Clock::RealSeconds();
    m_nextTime = m_lastTime + m_updateFrequency;
    m_frameCount = 0;
}

void FPSCounter::OnUpdate() {
    ++m_frameCount;
    const double now = Clock::RealSeconds();
    // The second test avoids a division by zero when the clock has not moved, which can matter
    // with a frequency of 0.
    if (now < m_nextTime || now == m_lastTime) return;

    // 30 frames in 0.5 seconds show as "60.00 fps".
    GetComponent<SmartText>()->SetText(Format("{0:f2} fps", std::exchange(m_frameCount, 0) / (now - m_lastTime)));
    m_lastTime = now;
    // Readings keep their beat after a long frame.
    if (m_updateFrequency > 0) m_nextTime += m_updateFrequency * std::ceil((now - m_nextTime) / m_updateFrequency);
}

}  // namespace Ombrel::UI
