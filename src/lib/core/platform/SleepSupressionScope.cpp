/*
 * Counts nested requests to stay awake, so that the device's own sleep timeout is saved at the
 * first and put back when the last ends.
 */
#include "lib/core/platform/SleepSupressionScope.h"

#include "device/IScreenSleep.h"
#include "engine/base/Statics.h"
#include "lib/core/logging/LogID.h"

namespace Ombrel::Core {
namespace {

using Device::IScreenSleep;

Resettable<int> s_supressionCount;
Resettable<int> s_prevTimeout;

}  // namespace

void SleepSupressionScope::Push() {
    // Later pushes must not save again: they would read `NeverSleep` and lose the timeout to
    // restore.
    if (*s_supressionCount == 0) {
        Log::Info(LogID::PLATFORM, "Suppressing sleep timeout");
        *s_prevTimeout = IScreenSleep::Current().Timeout();
        IScreenSleep::Current().SetTimeout(IScreenSleep::NeverSleep);
    }
    Log::Verbose(LogID::PLATFORM, "SleepSupressionScope.Push = {0}", ++*s_supressionCount);
}

void SleepSupressionScope::Pop() {
    auto& count = *s_supressionCount;
    if (--count == 0) {
        Log::Info(LogID::PLATFORM, "Restoring sleep timeout {0}", *s_prevTimeout);
        IScreenSleep::Current().SetTimeout(*s_prevTimeout);
    }
    Log::Verbose(LogID::PLATFORM, "SleepSupressionScope.Pop = {0}", count);
    // An unmatched pop sets the count back to 0; left at -1, it would make the next push skip the
    // suppression.
    if (count < 0) Log::Error(LogID::PLATFORM, "Sleep Suppression is < 0! {0}", std::exchange(count, 0));
}

}  // namespace Ombrel::Core
