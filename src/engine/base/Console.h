#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

/// Where every log line ends up: standard error, and whoever listens. Safe to call from any thread.
namespace Console {

enum class Severity { Info, Warning, Error, Exception };

void Write(Severity severity, std::string_view text);
inline void Info(std::string_view text) {
    Write(Severity::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Severity::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Severity::Error, text);
}

/// Logs an exception, by default the one being handled, with the place that raised it.
void Exception(std::string_view place, std::exception_ptr exception = std::current_exception());
std::string Describe(std::exception_ptr exception);

/// Lines less severe than this reach only the listeners.
void SetPrintThreshold(Severity severity);

/// Hears every line for as long as it exists, on the thread that wrote the line.
class Listener {
public:
    using Callback = std::function<void(Severity, std::string_view)>;

    explicit Listener(Callback callback);
    Listener(const Listener&) = delete;
    ~Listener();

private:
    Callback m_callback;
};

}  // namespace Console
