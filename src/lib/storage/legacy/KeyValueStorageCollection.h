#pragma once

#include <map>

#include "lib/storage/legacy/Command.h"

namespace Ombrel::Core::Storage {

using SingleValue = Value;
using ListValue = std::vector<Value>;
using DictionaryValue = std::map<std::string, Value>;
using KeyValue = std::variant<SingleValue, ListValue, DictionaryValue>;

/// The invariant culture's alphabetical order, in which the store has always listed its keys: "apple" comes before
/// "Banana". Texts that it counts as equal go by their bytes.
struct InvariantKeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// The legacy store's entries in memory, and what each command does to them.
class KeyValueStorageCollection {
public:
    using KeySpace = std::map<std::string, KeyValue, InvariantKeyOrder>;

    /// Tells whether the command belongs in the journal: one that is unknown, or finds nothing to change, does not.
    /// A missing argument, a bad index or a repeated key throws, and changes nothing.
    bool Apply(const Command& command);
    /// The commands that rebuild the entries from nothing.
    std::vector<Command> ToCommands() const;

    const KeySpace& Entries() const { return m_entries; }

private:
    KeySpace m_entries;
};

}  // namespace Ombrel::Core::Storage
