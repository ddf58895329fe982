#include "lib/storage/legacy/KeyValueStorageCollection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Strings.h"
#include "lib/text/localisation/Culture.h"

namespace Ombrel::Core::Storage {
namespace {

std::size_t IndexBelow(std::size_t limit, const Value& value) {
    const auto index = Strings::ParseULong(ToText(value));
    if (!index || *index >= limit) throw std::out_of_range("an index is outside its list");
    return *index;
}

DictionaryValue FromPairs(const std::vector<Value>& items) {
    DictionaryValue dictionary;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (!dictionary.emplace(ToText(items[i]), items[i + 1]).second)
            throw std::invalid_argument("a key is repeated");
    }
    return dictionary;
}

bool Edit(SingleValue&, const Command&) {
    return false;
}

bool Edit(ListValue& list, const Command& command) {
    const auto& [name, key, arguments] = command;
    if (name == Command::List::Add) {
        list.push_back(arguments.at(0));
    } else if (name == Command::List::Insert) {
        list.insert(list.begin() + IndexBelow(list.size() + 1, arguments.at(0)), arguments.at(1));
    } else if (name == Command::List::RemoveAt) {
        list.erase(list.begin() + IndexBelow(list.size(), arguments.at(0)));
    } else if (name == Command::List::Remove) {
        if (const auto item = std::ranges::find(list, arguments.at(0)); item != list.end()) list.erase(item);
    } else if (name == Command::List::Clear) {
        list.clear();
    } else {
        return false;
    }
    return true;
}

bool Edit(DictionaryValue& dictionary, const Command& command) {
    const auto& [name, key, arguments] = command;
    if (name == Command::Dictionary::Add) {
        const auto& value = arguments.at(1);
        const auto [pair, added] = dictionary.emplace(ToText(arguments[0]), value);
        return added || std::exchange(pair->second, value) != value;
    }
    if (name == Command::Dictionary::Remove) return dictionary.erase(ToText(arguments.at(0))) > 0;
    if (name != Command::Dictionary::Clear) return false;
    dictionary.clear();
    return true;
}

Command Rebuild(const std::string& key, const SingleValue& value) {
    return {Command::Single::Set, key, {value}};
}

Command Rebuild(const std::string& key, const ListValue& list) {
    return {Command::List::BulkSet, key, list};
}

Command Rebuild(const std::string& key, const DictionaryValue& dictionary) {
    Command command{Command::Dictionary::BulkSet, key};
    for (const auto& [name, value] : dictionary) command.Arguments.insert(command.Arguments.end(), {name, value});
    return command;
}

}  // namespace

bool InvariantKeyOrder::operator()(std::string_view a, std::string_view b) const {
    const int order = Ombrel::Localisation::Culture::Invariant().Compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

bool KeyValueStorageCollection::Apply(const Command& command) {
    const auto& [name, key, arguments] = command;
    if (name == Command::Single::Set) {
        m_entries.insert_or_assign(key, arguments.at(0));
    } else if (name == Command::List::BulkSet) {
        m_entries.insert_or_assign(key, arguments);
    } else if (name == Command::Dictionary::BulkSet) {
        m_entries.insert_or_assign(key, FromPairs(arguments));
    } else if (name == Command::Generic::Clear) {
        m_entries.clear();
    } else if (name == Command::Generic::Remove) {
        return m_entries.erase(key) > 0;
    } else {
        const auto entry = m_entries.find(key);
        return entry != m_entries.end() && std::visit([&](auto& held) { return Edit(held, command); }, entry->second);
    }
    return true;
}

std::vector<Command> KeyValueStorageCollection::ToCommands() const {
    std::vector<Command> commands;
    for (const auto& [key, entry] : m_entries) {
        commands.push_back(std::visit([&](const auto& held) { return Rebuild(key, held); }, entry));
    }
    return commands;
}

}  // namespace Ombrel::Core::Storage
