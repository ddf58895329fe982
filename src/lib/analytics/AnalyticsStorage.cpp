/*
 * Serves typed analytics values from one map in memory, backed either by the default save or by
 * the preferences. A getter goes through Read, which asks the map first and then the subclass's
 * LoadValue, and converts what it finds to the wanted type. Setters and increments leave their
 * result in the map. Flush then writes every entry of the map, those that were merely read
 * included, so a default cached by a read is stored as well.
 */
#include "lib/analytics/AnalyticsStorage.h"

#include <array>
#include <charconv>

#include "engine/assets/Type.h"
#include "engine/base/Preferences.h"
#include "engine/base/Statics.h"
#include "lib/storage/DefaultSave.h"

VELMORA_TYPE(Ombrel::Analytics::KVSAnalyticsStorage)
VELMORA_TYPE(Ombrel::Analytics::PlayerPrefsAnalyticsStorage)

namespace Ombrel::Analytics {

using Core::KVS::DefaultSave;
namespace {

// Lets a value cached under one type be read as another: 2.9 read as an integer gives 2, and the
// text "12" gives 12. A text that does not start with a number leaves the 0 set below.
template <class T>
T Convert(const AAnalyticsStorage::Value& value) {
    return std::visit(
        [](const auto& held) -> T {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::string>) {
                double number = 0;
                std::from_chars(held.data(), held.data() + held.size(), number);
                return static_cast<T>(number);
            } else {
                return static_cast<T>(held);
            }
        },
        value);
}

std::string ToText(const AAnalyticsStorage::Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return held;
            } else {
                return std::to_string(held);
            }
        },
        value);
}

/// The shortest text that reads back as the same double.
std::string RoundTripText(double value) {
    // The longest text that to_chars gives here for a double has 24 characters, so 32 hold it. It
    // adds no terminator, hence the end pointer.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

/// A missing key gives the default, except an empty text, which is no value at all.
bool DefaultIsNone(const AAnalyticsStorage::Value& defaultValue) {
    const auto* text = std::get_if<std::string>(&defaultValue);
    return text && text->empty();
}

}  // namespace

AAnalyticsStorage::Entries& AAnalyticsStorage::Shared() {
    static Resettable<Entries> cache;
    return *cache;
}

// Gives a pointer into the map, good until the entry is removed. The type of the default picks
// what LoadValue reads, and a numeric default is itself cached for a missing key: after
// GetInt("wins", 5) on a missing key, GetInt("wins", 0) gives 5 too.
const AAnalyticsStorage::Value* AAnalyticsStorage::Read(std::string_view key, const Value& defaultValue) {
    Entries& cache = Shared();
    if (const auto found = cache.find(key); found != cache.end()) return &found->second;
    std::optional<Value> loaded = LoadValue(key, defaultValue);
    if (!loaded) return nullptr;
    return &cache.emplace(std::string(key), std::move(*loaded)).first->second;
}

std::int32_t AAnalyticsStorage::GetInt(std::string_view key, std::int32_t defaultValue) {
    const Value* value = Read(key, defaultValue);
    return value ? Convert<std::int32_t>(*value) : defaultValue;
}

float AAnalyticsStorage::GetFloat(std::string_view key, float defaultValue) {
    const Value* value = Read(key, defaultValue);
    return value ? Convert<float>(*value) : defaultValue;
}

double AAnalyticsStorage::GetDouble(std::string_view key, double defaultValue) {
    const Value* value = Read(key, defaultValue);
    return value ? Convert<double>(*value) : defaultValue;
}

std::optional<std::string> AAnalyticsStorage::GetString(std::string_view key, std::optional<std::string> defaultValue) {
    // No default is passed on as an empty text, which LoadValue answers with none for a missing
    // key; the caller's own default, none or empty, is then returned unchanged.
    const Value* value = Read(key, defaultValue ? Value(*defaultValue) : Value(std::string()));
    if (!value) return defaultValue;
    return ToText(*value);
}

// A missing key counts from 0. The sum goes through SetInt, so it replaces a value of another
// type: the text "4" raised by 3 becomes the integer 7, in the cache until a flush.
std::int32_t AAnalyticsStorage::IncrementInt(std::string_view key, std::int32_t delta) {
    const std::int32_t sum = GetInt(key, 0) + delta;
    SetInt(key, sum);
    return sum;
}

float AAnalyticsStorage::IncrementFloat(std::string_view key, float delta) {
    const float sum = GetFloat(key, 0) + delta;
    SetFloat(key, sum);
    return sum;
}

double AAnalyticsStorage::IncrementDouble(std::string_view key, double delta) {
    const double sum = GetDouble(key, 0) + delta;
    SetDouble(key, sum);
    return sum;
}

std::optional<AAnalyticsStorage::Value> KVSAnalyticsStorage::LoadValue(std::string_view key,
                                                                       const Value& defaultValue) {
    DefaultSave& save = *DefaultSave::Instance();
    // The presence test comes first so that a missing text can be reported as none, which a
    // getter's default could not show.
    if (!save.ContainsKey(key)) {
        if (DefaultIsNone(defaultValue)) return std::nullopt;
        return defaultValue;
    }
    // The alternative held by the default chooses the getter. The last branch takes whatever is
    // left as text, so a new alternative in Value needs a branch of its own here and in Flush.
    return std::visit(
        [&](const auto& held) -> Value {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::int32_t>)
                return save.GetInt(key, held);
            else if constexpr (std::is_same_v<H, float>)
                return save.GetFloat(key, held);
            else if constexpr (std::is_same_v<H, double>)
                return save.GetDouble(key, held);
            else
                return save.GetString(key, held);
        },
        defaultValue);
}

void KVSAnalyticsStorage::Flush() {
    DefaultSave& save = *DefaultSave::Instance();
    for (const auto& [key, value] : Cache()) {
        std::visit(
            [&](const auto& held) {
                using H = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<H, std::int32_t>)
                    save.SetInt(key, held);
                else if constexpr (std::is_same_v<H, float>)
                    save.SetFloat(key, held);
                else if constexpr (std::is_same_v<H, double>)
                    save.SetDouble(key, held);
                else
                    save.SetString(key, held);
            },
            value);
    }
    save.Save();
}

std::optional<AAnalyticsStorage::Value> PlayerPrefsAnalyticsStorage::LoadValue(std::string_view key,
                                                                               const Value& defaultValue) {
    if (!Preferences::HasKey(key)) {
        if (DefaultIsNone(defaultValue)) return std::nullopt;
        return defaultValue;
    }
    return std::visit(
        [&](const auto& held) -> Value {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::int32_t>) {
                return static_cast<std::int32_t>(Preferences::GetInt(key, held));
            } else if constexpr (std::is_same_v<H, float>) {
                return Preferences::GetFloat(key, held);
            } else if constexpr (std::is_same_v<H, double>) {
                const std::string text = Preferences::GetString(key, RoundTripText(held));
                double number = 0;
                // Text that is not a number, or one outside the range of a double, reads as 0 and
                // not as the caller's default, since the key does exist.
                if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) number = 0;
                return number;
            } else {
                return Preferences::GetString(key, held);
            }
        },
        defaultValue);
}

// Writes each entry by its cached type. A double must go through RoundTripText here, because
// LoadValue parses it back from text.
void PlayerPrefsAnalyticsStorage::Flush() {
    for (const auto& [key, value] : Cache()) {
        std::visit(
            [&](const auto& held) {
                using H = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<H, std::int32_t>)
                    Preferences::SetInt(key, held);
                else if constexpr (std::is_same_v<H, float>)
                    Preferences::SetFloat(key, held);
                else if constexpr (std::is_same_v<H, double>)
                    Preferences::SetString(key, RoundTripText(held));
                else
                    Preferences::SetString(key, held);
            },
            value);
    }
}

}  // namespace Ombrel::Analytics
