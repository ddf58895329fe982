#pragma once

#include <map>
#include <memory>

#include "lib/storage/legacy/Command.h"

namespace Ombrel::Core::Storage {

class KeyValueStorage;

/// An entry of the legacy store. While it is attached, each change to it is recorded in the store's journal.
class KeyValue {
public:
    explicit KeyValue(std::string key) : m_key(std::move(key)) {}
    KeyValue(const KeyValue&) = delete;
    virtual ~KeyValue() = default;

    const std::string& Key() const { return m_key; }
    bool IsAttached() const { return m_storage != nullptr; }
    /// Takes the key out of the store; from then on the entry changes only here.
    void Remove();

    /// Tells whether the command belongs in the journal: one that finds nothing to change does not. A missing
    /// argument, a bad index or a repeated key throws, and changes nothing.
    virtual bool Apply(const Command& command) = 0;
    /// The command that makes this entry from nothing.
    virtual Command Rebuild() const = 0;

protected:
    /// Makes the change, and records it when the entry is attached.
    bool Change(const Command& command);

private:
    friend class KeyValueStorageCollection;

    std::string m_key;
    KeyValueStorage* m_storage = nullptr;
};

class SingleValue : public KeyValue {
public:
    SingleValue(std::string key, Value value) : KeyValue(std::move(key)), m_value(std::move(value)) {}

    const Value& Get() const { return m_value; }
    void Set(Value value) { Change({Command::Single::Set, Key(), {std::move(value)}}); }

    bool Apply(const Command& command) override;
    Command Rebuild() const override { return {Command::Single::Set, Key(), {m_value}}; }

private:
    Value m_value;
};

class ListValue : public KeyValue {
public:
    ListValue(std::string key, std::vector<Value> items) : KeyValue(std::move(key)), m_collection(std::move(items)) {}

    const std::vector<Value>& Items() const { return m_collection; }
    std::size_t Count() const { return m_collection.size(); }
    const Value& operator[](std::size_t index) const { return m_collection.at(index); }
    auto begin() const { return m_collection.begin(); }
    auto end() const { return m_collection.end(); }
    /// Minus one when no item is equal.
    int IndexOf(const Value& item) const;
    bool Contains(const Value& item) const { return IndexOf(item) >= 0; }

    void Add(Value item) { Change({Command::List::Add, Key(), {std::move(item)}}); }
    /// Setting an item by its index inserts it there too: the list has always grown by it.
    void Insert(int32_t index, Value item) { Change({Command::List::Insert, Key(), {index, std::move(item)}}); }
    void Set(int32_t index, Value item) { Insert(index, std::move(item)); }
    void RemoveAt(int32_t index) { Change({Command::List::RemoveAt, Key(), {index}}); }
    /// Removes the first equal item, and tells whether there was one. The journal records it either way.
    bool Remove(const Value& item);
    void Clear() { Change({Command::List::Clear, Key()}); }

    bool Apply(const Command& command) override;
    Command Rebuild() const override { return {Command::List::BulkSet, Key(), m_collection}; }

private:
    std::vector<Value> m_collection;
};

/// Its pairs in the order they were added.
class DictionaryValue : public KeyValue {
public:
    using Pair = std::pair<std::string, Value>;

    /// Keys and values alternate; a key without its value at the end is left out. A repeated key throws.
    DictionaryValue(std::string key, const std::vector<Value>& alternating);

    const std::vector<Pair>& Pairs() const { return m_collection; }
    std::size_t Count() const { return m_collection.size(); }
    auto begin() const { return m_collection.begin(); }
    auto end() const { return m_collection.end(); }
    std::vector<std::string> Keys() const;
    std::vector<Value> Values() const;
    bool ContainsKey(std::string_view key) const { return Get(key) != nullptr; }
    bool Contains(const Pair& pair) const;
    /// Null when the key is absent.
    const Value* Get(std::string_view key) const;
    /// None when the key is absent; throws std::bad_variant_access when it holds another kind.
    template <class T>
    std::optional<T> Get(std::string_view key) const {
        const auto* value = Get(key);
        return value ? std::optional<T>(std::get<T>(*value)) : std::nullopt;
    }
    template <class T>
    T Get(std::string_view key, T defaultValue) const {
        return Get<T>(key).value_or(std::move(defaultValue));
    }

    /// Throws std::invalid_argument, changing nothing, when the key holds another value.
    void Add(std::string key, Value value);
    void Add(Pair pair) { Add(std::move(pair.first), std::move(pair.second)); }
    /// Adds or replaces the pair.
    void Set(std::string key, Value value) {
        Change({Command::Dictionary::Add, Key(), {std::move(key), std::move(value)}});
    }
    bool Remove(std::string_view key) { return Change({Command::Dictionary::Remove, Key(), {std::string(key)}}); }
    /// Only when the key holds an equal value.
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }
    void Clear() { Change({Command::Dictionary::Clear, Key()}); }

    bool Apply(const Command& command) override;
    Command Rebuild() const override;

private:
    std::vector<Pair>::iterator Find(std::string_view key);

    std::vector<Pair> m_collection;
};

/// The invariant culture's alphabetical order, in which the store has always listed its keys: "apple" comes before
/// "Banana". Texts that it counts as equal go by their bytes.
struct InvariantKeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// The legacy store's entries in memory, and what each command does to them. The entries that it makes are attached
/// to its store, until they leave it.
class KeyValueStorageCollection {
public:
    using KeySpace = std::map<std::string, std::shared_ptr<KeyValue>, InvariantKeyOrder>;

    explicit KeyValueStorageCollection(KeyValueStorage* storage = nullptr) : m_storage(storage) {}
    KeyValueStorageCollection(const KeyValueStorageCollection&) = delete;
    ~KeyValueStorageCollection();

    /// As `KeyValue::Apply`; an unknown command changes nothing.
    bool Apply(const Command& command);
    /// The commands that rebuild the entries from nothing.
    std::vector<Command> ToCommands() const;

    const KeySpace& Entries() const { return m_entries; }

private:
    void Place(std::shared_ptr<KeyValue> entry);
    static void Detach(KeyValue& entry) { entry.m_storage = nullptr; }

    KeyValueStorage* m_storage;
    KeySpace m_entries;
};

}  // namespace Ombrel::Core::Storage
