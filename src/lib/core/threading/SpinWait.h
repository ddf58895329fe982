#pragma once

namespace Ombrel::Core::Threading {

/// One turn of a busy wait: tells the processor that this thread spins, without giving up its time slice.
inline void SpinWait() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

}  // namespace Ombrel::Core::Threading
