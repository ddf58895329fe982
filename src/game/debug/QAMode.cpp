/*
 * Keeps the run's QA flag in one resettable static of its own.
 */
#include "game/debug/QAMode.h"

#include "engine/base/Statics.h"

namespace {

Resettable<bool> s_on;

}  // namespace

namespace QAMode {

bool IsOn() {
    return *s_on;
}

void Set(bool on) {
    *s_on = on;
}

}  // namespace QAMode
