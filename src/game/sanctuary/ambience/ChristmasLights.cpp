/*
 * Alternates two light groups in an endless routine that lasts from OnEnable to OnDisable.
 */
#include "game/sanctuary/ambience/ChristmasLights.h"

#include "engine/assets/Type.h"
#include "lib/core/collections/ListUtils.h"

VELMORA_TYPE(ChristmasLights)

void ChristmasLights::Describe(Type<ChristmasLights>& type) {
    type.Required("lightGroupA", &ChristmasLights::m_lightGroupA)
        .Required("lightGroupB", &ChristmasLights::m_lightGroupB)
        .Optional("swapDelaySeconds", &ChristmasLights::m_swapDelaySeconds);
}

Routine ChristmasLights::Blink() {
    // Has no end of its own. Group A lights first, and at the default delay a full cycle takes two
    // seconds.
    for (bool isGroupA = true;; isGroupA = !isGroupA) {
        ListUtils::SetActive(m_lightGroupA, isGroupA);
        ListUtils::SetActive(m_lightGroupB, !isGroupA);
        co_await WaitSeconds(m_swapDelaySeconds);
    }
}
