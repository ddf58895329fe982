/*
 * Moves the legacy key-value store into the default save, once. Migrate walks the legacy keys and
 * picks a Process overload by the kind of entry; all of them pass their values through Convert,
 * which fits a legacy type to one that the save takes. The legacy store is cleared only after the
 * save has succeeded.
 */
#include "lib/storage/KVSMigration.h"

#include "lib/storage/DefaultSave.h"
#include "lib/storage/legacy/KeyValueStorage.h"

namespace Ombrel::Core::KVS::Migration::KVSMigration {
namespace {

using namespace Storage;

/// None for an absent value.
std::optional<Data::KVSValue> Convert(const Value& value) {
    // The branches are chosen at compile time for each held type; a type without a branch of its
    // own passes through unchanged.
    return std::visit(
        []<class T>(const T& held) -> std::optional<Data::KVSValue> {
            if constexpr (std::same_as<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::same_as<T, char16_t>) {
                return uint16_t{held};
            } else if constexpr (std::same_as<T, int8_t>) {
                // Widened to 16 bits, which keeps the value and its sign: -5 stays -5.
                return int16_t{held};
            } else if constexpr (std::same_as<T, std::string>) {
                return Data::KVSText(held);
            } else if constexpr (std::same_as<T, DateTime>) {
                // The save takes only UTC, and would put the zero date-time in place of any other.
                return held.Kind() == DateTimeKind::Local ? held.ToUniversalTime() : held.WithKind(DateTimeKind::Utc);
            } else {
                return held;
            }
        },
        static_cast<const ValueKinds&>(value));
}

void Process(KVSDictionary& target, const std::string& key, const Value& value) {
    // An absent value writes nothing, so whatever the target holds under that key stays.
    if (auto converted = Convert(value)) target.SetValue(key, std::move(*converted));
}

void Process(KVSDictionary& target, const std::string& key, const SingleValue& value) {
    Process(target, key, value.Get());
}

void Process(KVSDictionary& target, const std::string& key, const ListValue& items) {
    const auto list = target.GetList(key, true);
    // The legacy list replaces what the key held, so running the migration again does not double
    // it. Absent items are skipped: three items, one of them absent, give a list of two.
    list->Clear();
    for (const auto& item : items) {
        if (auto converted = Convert(item)) list->Add(std::move(*converted));
    }
}

void Process(KVSDictionary& target, const std::string& key, const DictionaryValue& pairs) {
    const auto dictionary = target.GetDictionary(key, true);
    dictionary->Clear();
    // Each pair goes through the single-value overload, with the new dictionary as its target.
    for (const auto& [name, value] : pairs) Process(*dictionary, name, value);
}

}  // namespace

void Migrate() {
    auto& save = *DefaultSave::Instance();
    // Once the flag is set, the legacy store is no longer read.
    if (save.GetBool(MIGRATION_FLAG)) return;

    auto& legacy = KeyValueStorage::Instance();
    for (const auto& [key, entry] : legacy.GetKeySpace()) {
        // The kind of an entry is known only at run time. One that is none of these three kinds is
        // passed over.
        if (const auto* value = dynamic_cast<const SingleValue*>(entry.get())) {
            Process(save.Chunk(), key, *value);
        } else if (const auto* list = dynamic_cast<const ListValue*>(entry.get())) {
            Process(save.Chunk(), key, *list);
        } else if (const auto* dictionary = dynamic_cast<const DictionaryValue*>(entry.get())) {
            Process(save.Chunk(), key, *dictionary);
        }
    }
    // Set after the loop and written by the same Save as the data, so the flag does not get ahead
    // of the values it vouches for.
    save.SetBool(MIGRATION_FLAG, true);
    save.Save();

    // The journal is the only copy on disk until that save has succeeded.
    if (save.HasUnsavedModifications()) return;
    legacy.Clear();
    // Carries the clearing through to the journal on disk.
    legacy.Flush();
}

}  // namespace Ombrel::Core::KVS::Migration::KVSMigration
