/*
 * Carries out commands on the entries, whether they come from callers or from the replay. The
 * collection itself handles those that set, replace or remove whole entries and passes the others
 * to the entry under the command's key. An entry changed through Change applies the command to
 * itself and then records it with its store. Apply's result decides about recording: false means
 * that nothing is to be written. Rebuild turns an entry back into a single command, from which a
 * compacted journal is made.
 */
#include "lib/storage/legacy/KeyValueStorageCollection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Strings.h"
#include "lib/storage/legacy/KeyValueStorage.h"
#include "lib/text/localisation/Culture.h"

namespace Ombrel::Core::Storage {
namespace {

// Throws both for text that is not a number and for a number at or above the limit.
std::size_t IndexBelow(std::size_t limit, const Value& value) {
    const auto index = Strings::ParseULong(ToText(value));
    if (!index || *index >= limit) throw std::out_of_range("an index is outside its list");
    return *index;
}

std::string KeyOf(const Command& command, std::size_t argument) {
    return ToText(command.Arguments.at(argument));
}

}  // namespace

void KeyValue::Remove() {
    // Goes through the store, so that the collection drops the entry and the removal is recorded.
    // A second call finds no store and does nothing.
    if (m_storage) m_storage->Remove(m_key);
    m_storage = nullptr;
}

bool KeyValue::Change(const Command& command) {
    if (!Apply(command)) return false;
    // Calls Record and not Execute, which would apply the command a second time. Without a store
    // the change stays in memory.
    if (m_storage) m_storage->Record(command);
    return true;
}

bool SingleValue::Apply(const Command& command) {
    // The collection answers a Set by placing a new entry and does not pass it on, so this serves
    // commands given to the entry itself, which keeps its place.
    if (command.Name != Command::Single::Set) return false;
    m_value = command.Arguments.at(0);
    return true;
}

int ListValue::IndexOf(const Value& item) const {
    const auto found = std::ranges::find(m_collection, item);
    return found == m_collection.end() ? -1 : static_cast<int>(found - m_collection.begin());
}

bool ListValue::Remove(const Value& item) {
    // Looked up beforehand, because Apply returns true for a Remove whether or not the item was
    // there.
    const bool found = Contains(item);
    Change({Command::List::Remove, Key(), {item}});
    return found;
}

bool ListValue::Apply(const Command& command) {
    const auto& [name, key, arguments] = command;
    auto& list = m_collection;
    if (name == Command::List::Add) {
        list.push_back(arguments.at(0));
    } else if (name == Command::List::Insert) {
        // The limit is one above the size, so an item can go behind the last: in a list of 3,
        // index 3 is allowed here, while RemoveAt stops at 2.
        list.insert(list.begin() + IndexBelow(list.size() + 1, arguments.at(0)), arguments.at(1));
    } else if (name == Command::List::RemoveAt) {
        list.erase(list.begin() + IndexBelow(list.size(), arguments.at(0)));
    } else if (name == Command::List::Remove) {
        // Removes only the first item that is equal.
        if (const auto item = std::ranges::find(list, arguments.at(0)); item != list.end()) list.erase(item);
    } else if (name == Command::List::Clear) {
        list.clear();
    } else {
        return false;
    }
    return true;
}

DictionaryValue::DictionaryValue(std::string key, const std::vector<Value>& alternating) : KeyValue(std::move(key)) {
    // Five values make two pairs: i is 0, then 2, and at 4 the test 5 < 5 ends the loop.
    for (std::size_t i = 0; i + 1 < alternating.size(); i += 2) {
        auto name = ToText(alternating[i]);
        if (Find(name) != m_collection.end()) throw std::invalid_argument("a key is repeated");
        m_collection.emplace_back(std::move(name), alternating[i + 1]);
    }
}

std::vector<std::string> DictionaryValue::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_collection) keys.push_back(key);
    return keys;
}

std::vector<Value> DictionaryValue::Values() const {
    std::vector<Value> values;
    for (const auto& [key, value] : m_collection) values.push_back(value);
    return values;
}

bool DictionaryValue::Contains(const Pair& pair) const {
    const auto* value = Get(pair.first);
    return value && *value == pair.second;
}

const Value* DictionaryValue::Get(std::string_view key) const {
    // Find changes nothing itself, so the cast only lets const callers share it. The pointer
    // returned lasts until the pairs are next changed.
    const auto found = const_cast<DictionaryValue*>(this)->Find(key);
    return found == m_collection.end() ? nullptr : &found->second;
}

std::vector<DictionaryValue::Pair>::iterator DictionaryValue::Find(std::string_view key) {
    // A linear search, as the pairs stay in the order in which they were added.
    return std::ranges::find(m_collection, key, &Pair::first);
}

void DictionaryValue::Add(std::string key, Value value) {
    // Adding the value that the key already holds is accepted; only a different one throws.
    if (const auto* held = Get(key); held && *held != value) throw std::invalid_argument("the key holds another value");
    Set(std::move(key), std::move(value));
}

bool DictionaryValue::Apply(const Command& command) {
    const auto& name = command.Name;
    if (name == Command::Dictionary::Add) {
        const auto& value = command.Arguments.at(1);
        auto key = KeyOf(command, 0);
        const auto found = Find(key);
        if (found == m_collection.end()) {
            m_collection.emplace_back(std::move(key), value);
            return true;
        }
        // Stores the new value and compares the old one with it. Setting an equal value returns
        // false, so it leaves no record.
        return std::exchange(found->second, value) != value;
    }
    if (name == Command::Dictionary::Remove) {
        const auto found = Find(KeyOf(command, 0));
        // Unlike a list's Remove, a missing key counts as no change.
        if (found == m_collection.end()) return false;
        m_collection.erase(found);
        return true;
    }
    if (name != Command::Dictionary::Clear) return false;
    m_collection.clear();
    return true;
}

Command DictionaryValue::Rebuild() const {
    Command command{Command::Dictionary::BulkSet, Key()};
    for (const auto& [name, value] : m_collection) command.Arguments.insert(command.Arguments.end(), {name, value});
    return command;
}

bool InvariantKeyOrder::operator()(std::string_view a, std::string_view b) const {
    const int order = Ombrel::Localisation::Culture::Invariant().Compare(a, b);
    // The culture may rank two different strings as equal. Comparing their bytes then keeps them
    // apart, as the map would otherwise treat them as one key.
    return order != 0 ? order < 0 : a < b;
}

KeyValueStorageCollection::~KeyValueStorageCollection() {
    // Callers may hold entries for longer than the collection lives, so each is detached from the
    // store first.
    for (const auto& [key, entry] : m_entries) Detach(*entry);
}

void KeyValueStorageCollection::Place(std::shared_ptr<KeyValue> entry) {
    entry->m_storage = m_storage;
    // A new key gets an empty pointer here, hence the check before detaching the entry that is
    // replaced.
    auto& held = m_entries[entry->Key()];
    if (held) Detach(*held);
    held = std::move(entry);
}

bool KeyValueStorageCollection::Apply(const Command& command) {
    const auto& [name, key, arguments] = command;
    if (name == Command::Single::Set) {
        // The entry is built before Place runs, so if its arguments are missing or rejected, the
        // old entry keeps the key.
        Place(std::make_shared<SingleValue>(key, arguments.at(0)));
    } else if (name == Command::List::BulkSet) {
        Place(std::make_shared<ListValue>(key, arguments));
    } else if (name == Command::Dictionary::BulkSet) {
        Place(std::make_shared<DictionaryValue>(key, arguments));
    } else if (name == Command::Generic::Clear) {
        for (const auto& [ignored, entry] : m_entries) Detach(*entry);
        m_entries.clear();
    } else if (name == Command::Generic::Remove) {
        const auto entry = m_entries.find(key);
        if (entry == m_entries.end()) return false;
        // Has to come before the erase, which may release the last reference to the entry.
        Detach(*entry->second);
        m_entries.erase(entry);
    } else {
        const auto entry = m_entries.find(key);
        // A command for a missing key, or one that the entry does not know, returns false. Execute
        // then records nothing, while a replay ignores the result and goes on.
        return entry != m_entries.end() && entry->second->Apply(command);
    }
    return true;
}

std::vector<Command> KeyValueStorageCollection::ToCommands() const {
    std::vector<Command> commands;
    // Follows the map's key order, so a compacted file lists its entries by key and not by when
    // they were set.
    for (const auto& [key, entry] : m_entries) commands.push_back(entry->Rebuild());
    return commands;
}

}  // namespace Ombrel::Core::Storage
