/*
 * Keeps the registry of log categories and their loggers, and routes messages through it. A
 * `LogCategory` turns into an id on use, creating its category if needed. `CanLog` then decides
 * whether the message is worth formatting, and `Send` formats it and passes it to the loggers that
 * want its level. One mutex guards the registry and the calls to `Write`.
 */
#include "lib/core/logging/Log.h"

#include "engine/base/Statics.h"
#include "lib/core/logging/EngineLogger.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace Ombrel::Core::Logging {
namespace {

struct Registry {
    std::map<std::string, int, std::less<>> categoryIds;
    // One category may have several loggers, each with its own filter.
    std::multimap<int, std::shared_ptr<ILogger>> loggers;
};

Resettable<Registry> s_registry;
/// Recursive, because whoever listens to the console may log.
std::recursive_mutex s_mutex;

// The caller must hold `s_mutex` for as long as it uses the iterators. An unknown id gives an
// empty range.
auto LoggersOf(int category) {
    return std::pair(s_registry->loggers.lower_bound(category), s_registry->loggers.upper_bound(category));
}

/// A mistake in a message must not take down the code that was reporting something else.
std::string FormatMessage(std::string_view message, std::span<const FormatArg> args) {
    try {
        // Without arguments the text is not parsed, so braces in it are printed as they are.
        return args.empty() ? std::string(message) : FormatList(message, args);
    } catch (const FormatError&) {
        std::string text(message);
        for (const auto& arg : args) {
            text += " | " + FormatValue(arg);
        }
        return text;
    }
}

}  // namespace

// The lock is released between the two calls, so two threads may both find the name missing.
// `Attach` then gives both the same id, and the second placeholder adds no logger.
LogCategory::operator int() const {
    const int id = Log::GetCategoryId(m_name);
    return id != Log::NoCategory ? id : EngineLog::CreateCategory(m_name, m_levels);
}

bool Log::CanLog(LogLevel level, int category) {
    const std::scoped_lock lock(s_mutex);
    const auto [first, last] = LoggersOf(category);
    return std::any_of(first, last, [level](const auto& entry) { return entry.second->CanLog(level); });
}

void Log::AddLogger(std::shared_ptr<ILogger> logger, const EngineLogConfig& config, int category) {
    const std::scoped_lock lock(s_mutex);
    logger->Initialize(config);
    s_registry->loggers.emplace(category, std::move(logger));
}

bool Log::LoggerOfTypeExistsAtCategory(int category, const std::type_info& loggerType) {
    const std::scoped_lock lock(s_mutex);
    const auto [first, last] = LoggersOf(category);
    return std::any_of(first, last, [&](const auto& entry) {
        const auto& logger = *entry.second;
        return typeid(logger) == loggerType;
    });
}

int Log::CreateCategoryId(std::string_view categoryName) {
    const std::scoped_lock lock(s_mutex);
    auto& ids = s_registry->categoryIds;
    // Ids start at 1: the first name gets 0 + 1, the second 1 + 1. For a name that exists,
    // `emplace` changes nothing.
    const auto [entry, added] = ids.emplace(categoryName, static_cast<int>(ids.size()) + 1);
    return added ? entry->second : NoCategory;
}

int Log::GetCategoryId(std::string_view categoryName) {
    const std::scoped_lock lock(s_mutex);
    const auto found = s_registry->categoryIds.find(categoryName);
    return found == s_registry->categoryIds.end() ? NoCategory : found->second;
}

// Example: code logs to "Audio" first, which adds a placeholder logger. An authored config for
// "Audio" then initializes that same logger again, so messages still come out once. Had the
// authored config come first, the placeholder would find a logger of its class and change nothing.
int Log::Attach(std::shared_ptr<ILogger> logger, const EngineLogConfig& config) {
    const std::scoped_lock lock(s_mutex);
    // The result is ignored because it is `NoCategory` for a name that exists; the lookup below
    // works in both cases.
    CreateCategoryId(config.categoryName);
    const int category = GetCategoryId(config.categoryName);

    const auto& wanted = *logger;
    bool served = config.placeHolder && LoggerOfTypeExistsAtCategory(category, typeid(wanted));
    for (auto [entry, last] = LoggersOf(category); entry != last && !config.placeHolder; ++entry) {
        // The classes must match exactly, so a placeholder of another logger class is left alone.
        if (auto& existing = *entry->second; existing.IsPlaceHolder() && typeid(existing) == typeid(wanted)) {
            existing.Initialize(config);
            served = true;
        }
    }
    if (!served) {
        AddLogger(std::move(logger), config, category);
    }
    return category;
}

void Log::Send(LogLevel level, int category, std::string_view message, std::span<const FormatArg> args) {
    // Formatting happens before the lock is taken, so slow arguments don't hold up other threads.
    const auto text = FormatMessage(message, args);
    const std::scoped_lock lock(s_mutex);
    // A listener may log to a new category during `Write`. Inserting into a multimap keeps these
    // iterators valid.
    for (auto [entry, last] = LoggersOf(category); entry != last; ++entry) {
        if (entry->second->CanLog(level)) {
            entry->second->Write(level, text);
        }
    }
}

}  // namespace Ombrel::Core::Logging
