#pragma once

#include "engine/base/Format.h"
#include "lib/core/logging/LogLevel.h"

#include <memory>
#include <typeinfo>

namespace Ombrel::Core::Logging {

class ILogger;
struct EngineLogConfig;

/// A module's name for a category, which is created, with a console logger, when it is first logged to. Names are
/// global: two modules that use one name share its category.
///
///     namespace LogID { inline constexpr LogCategory AUDIO{"Audio"}; }
class LogCategory {
public:
    constexpr explicit LogCategory(std::string_view name, LogLevel levels = LogLevel::NoVerbose)
        : m_name(name), m_levels(levels) {}

    /// The category's id. Ids follow the order of first use, so they mean nothing in another run.
    operator int() const;

private:
    std::string_view m_name;
    LogLevel m_levels;
};

/// The one way to log: `Log::Info(LogID::CORE, "Loaded {0} cats", count)`. A message is a composite format, or plain
/// text when it has no arguments, and is formatted only if a logger of the category wants its level. Safe on any
/// thread.
class Log {
public:
    static constexpr int NoCategory = -1;

    static void Verbose(int category, std::string_view message, const auto&... args) {
        Write(LogLevel::Verbose, category, message, args...);
    }
    static void Info(int category, std::string_view message, const auto&... args) {
        Write(LogLevel::Info, category, message, args...);
    }
    static void Warning(int category, std::string_view message, const auto&... args) {
        Write(LogLevel::Warning, category, message, args...);
    }
    static void Error(int category, std::string_view message, const auto&... args) {
        Write(LogLevel::Error, category, message, args...);
    }
    static void Exception(int category, std::string_view message, const auto&... args) {
        Write(LogLevel::Exception, category, message, args...);
    }

    static void Write(LogLevel level, int category, std::string_view message, const auto&... args) {
        if (CanLog(level, category)) {
            Send(level, category, message, std::array<FormatArg, sizeof...(args)>{FormatArg(args)...});
        }
    }

    static bool CanLog(LogLevel level, int category);

    /// Finds or creates the config's category and sees that it has a logger of class `T`. A placeholder config never
    /// changes a logger that is there; an authored one replaces the placeholders.
    template <class T>
    static int CreateOrGetCategoryWithLogger(const EngineLogConfig& config) {
        return Attach(std::make_shared<T>(), config);
    }
    static void AddLogger(std::shared_ptr<ILogger> logger, const EngineLogConfig& config, int category);
    static bool LoggerOfTypeExistsAtCategory(int category, const std::type_info& loggerType);

    /// `NoCategory` when the name is taken.
    static int CreateCategoryId(std::string_view categoryName);
    /// `NoCategory` when there is no such name.
    static int GetCategoryId(std::string_view categoryName);

private:
    static int Attach(std::shared_ptr<ILogger> logger, const EngineLogConfig& config);
    static void Send(LogLevel level, int category, std::string_view message, std::span<const FormatArg> args);
};

}  // namespace Ombrel::Core::Logging

namespace Ombrel::Core {
using Logging::Log;
using Logging::LogCategory;
using Logging::LogLevel;
}  // namespace Ombrel::Core

// Everything logs, so these need no qualifier anywhere.
using Ombrel::Core::Logging::Log;
using Ombrel::Core::Logging::LogCategory;
using Ombrel::Core::Logging::LogLevel;
