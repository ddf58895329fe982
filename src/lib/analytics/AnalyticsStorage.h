#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/scene/Component.h"

namespace Ombrel::Analytics {

/// A small typed store for analytics figures.
class IAnalyticsStorage {
public:
    virtual ~IAnalyticsStorage() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue = 0) = 0;
    virtual std::optional<std::string> GetString(std::string_view key,
                                                 std::optional<std::string> defaultValue = std::nullopt) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual std::int32_t IncrementInt(std::string_view key, std::int32_t delta) = 0;
    virtual float IncrementFloat(std::string_view key, float delta) = 0;
    virtual double IncrementDouble(std::string_view key, double delta) = 0;
    /// Writes the cache to the backing store.
    virtual void Flush() = 0;
};

/// The cache in memory that both stores share: one for the whole run, whichever component reads or writes it. A key
/// once read comes from the cache for the rest of the run, and writes stay there until `Flush`.
class AAnalyticsStorage : public Component, public IAnalyticsStorage {
public:
    using Value = std::variant<std::int32_t, float, double, std::string>;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    double GetDouble(std::string_view key, double defaultValue = 0) override;
    std::optional<std::string> GetString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) override;
    void SetInt(std::string_view key, std::int32_t value) override { Shared()[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { Shared()[std::string(key)] = value; }
    void SetDouble(std::string_view key, double value) override { Shared()[std::string(key)] = value; }
    void SetString(std::string_view key, std::string value) override { Shared()[std::string(key)] = std::move(value); }
    std::int32_t IncrementInt(std::string_view key, std::int32_t delta) override;
    float IncrementFloat(std::string_view key, float delta) override;
    double IncrementDouble(std::string_view key, double delta) override;

    /// Forgets the cache, so that the next reads come from the backing store: for when another copy of the save has
    /// replaced it, whose values a flush must not overwrite with stale ones.
    static void ClearCache() { Shared().clear(); }

protected:
    using Entries = std::map<std::string, Value, std::less<>>;

    /// The backing store's value, or the default. A missing text gives none.
    virtual std::optional<Value> LoadValue(std::string_view key, const Value& defaultValue) = 0;
    static const Entries& Cache() { return Shared(); }

private:
    static Entries& Shared();
    const Value* Read(std::string_view key, const Value& defaultValue);
};

/// Keeps the figures in chunk 0 of the default save.
class KVSAnalyticsStorage : public AAnalyticsStorage {
public:
    void Flush() override;

protected:
    std::optional<Value> LoadValue(std::string_view key, const Value& defaultValue) override;
};

/// Keeps the figures in the engine's preferences: integers and floats as themselves, texts as texts, and doubles as
/// texts that read back to the same number. Flushing leaves the preferences' own save to them.
class PlayerPrefsAnalyticsStorage : public AAnalyticsStorage {
public:
    void Flush() override;

protected:
    std::optional<Value> LoadValue(std::string_view key, const Value& defaultValue) override;
};

}  // namespace Ombrel::Analytics
