/*
 * Passes a line to standard error when its severity reaches the threshold, then to the registered
 * listeners in the order they were created. One process-wide state holds the lock, the listeners
 * and the threshold. The lock is recursive, so a callback may itself write a line on the same
 * thread.
 */
#include "engine/base/Console.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Enum.h"

namespace Console {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::vector<Listener::Callback*> listeners;
    Severity printThreshold = Severity::Info;
};

State& GetState() {
    // Never deleted, so that destructors of static objects can still write during exit.
    static auto& state = *new State();
    return state;
}

}  // namespace

void Write(Severity severity, std::string_view text) {
    static constexpr std::array Prefixes{"", "warning: ", "error: ", "exception: "};
    auto& state = GetState();
    const std::scoped_lock lock(state.mutex);
    if (severity >= state.printThreshold) {
        const std::string line = fmt::format("{}{}\n", Prefixes[EnumValue(severity)], text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Indexed because a callback that adds a listener can reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < state.listeners.size(); ++i) (*state.listeners[i])(severity, text);
}

void Exception(std::string_view place, std::exception_ptr exception) {
    Write(Severity::Exception, fmt::format("{} (in {})", Describe(exception), place));
}

std::string Describe(std::exception_ptr exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "Unknown exception";
}

void SetPrintThreshold(Severity severity) {
    const std::scoped_lock lock(GetState().mutex);
    GetState().printThreshold = severity;
}

Listener::Listener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(GetState().mutex);
    GetState().listeners.push_back(&m_callback);
}

Listener::~Listener() {
    // Waits for a running `Write`, so no other thread is inside the callback once it is gone.
    const std::scoped_lock lock(GetState().mutex);
    std::erase(GetState().listeners, &m_callback);
}

}  // namespace Console
