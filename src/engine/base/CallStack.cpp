/*
 * Gathers up to 64 frames and returns their names, or an empty text if the names cannot be had.
 */
#include "engine/base/CallStack.h"

#include <execinfo.h>

#include <cstdlib>

namespace CallStack {

std::string Text() {
    constexpr int Deepest = 64;
    void* frames[Deepest];
    const int count = backtrace(frames, Deepest);
    char** names = backtrace_symbols(frames, count);
    std::string text;
    // The first frame is this function.
    for (int index = 1; names && index < count; ++index) text += std::string(names[index]) + "\n";
    // The array and its strings are one allocation.
    std::free(names);
    return text;
}

}  // namespace CallStack
