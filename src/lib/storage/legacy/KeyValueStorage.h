#pragma once

#include "engine/base/Event.h"
#include "engine/base/Files.h"
#include "lib/storage/legacy/Journal.h"
#include "lib/storage/legacy/KeyValueStorageCollection.h"

namespace Ombrel::Core::Storage {

/// The store that older versions kept their state in, which now only the migration opens. Every change is a `Command`
/// appended to a journal; the journal is replayed on opening, and rewritten compacted then and at every pause.
class KeyValueStorage : public Tracked {
public:
    static constexpr auto FileName = "Shared.storage";
    static constexpr auto JournalFinishedCompaction = "JournalWasCompactedKey";

    /// The store in the data folder, opened at first use.
    static KeyValueStorage& Instance();
    /// When set before the store is opened, the name of its file in the data folder.
    static std::optional<std::string>& FileNameOverride();

    explicit KeyValueStorage(Files::Path journalPath);
    ~KeyValueStorage() override;
    /// Writes what is recorded and stops listening for pauses; the next `Instance` opens the file again. The
    /// entries handed out before then change only in memory. The store is gone afterwards when it was `Instance`.
    void Dispose();

    /// In key order.
    const KeyValueStorageCollection::KeySpace& GetKeySpace() const { return m_collection.Entries(); }
    bool Contains(std::string_view key) const { return GetKeySpace().contains(key); }
    /// The default, too, when the key holds a list or a dictionary.
    Value GetValue(std::string_view key, Value defaultValue = {}) const;
    /// None unless the key holds a single value of that kind.
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const {
        return GetValue(key).ToType<T>();
    }
    /// The key's entry, when it is a `SingleValue`, `ListValue` or `DictionaryValue` as asked. Its changes are
    /// recorded.
    template <class T>
    std::shared_ptr<T> TryGetKeyValue(std::string_view key) const {
        const auto entry = GetKeySpace().find(key);
        return entry == GetKeySpace().end() ? nullptr : std::dynamic_pointer_cast<T>(entry->second);
    }

    /// Changes the entries and records the change, unless it changes nothing. A command that throws does neither.
    bool Execute(const Command& command);
    /// These put a new entry in the key's place.
    std::shared_ptr<SingleValue> SetValue(std::string key, Value value);
    std::shared_ptr<ListValue> SetList(std::string key, std::vector<Value> items);
    /// Keys and values alternate; a key without its value at the end is left out.
    std::shared_ptr<DictionaryValue> SetDictionary(std::string key, std::vector<Value> alternating);
    std::shared_ptr<DictionaryValue> SetDictionary(std::string key,
                                                   const std::vector<std::pair<std::string, Value>>& pairs);
    template <class T>
    std::shared_ptr<DictionaryValue> SetDictionary(std::string key, const std::map<std::string, T>& dictionary) {
        std::vector<Value> alternating;
        for (const auto& [name, item] : dictionary) alternating.insert(alternating.end(), {name, Value(item)});
        return SetDictionary(std::move(key), std::move(alternating));
    }
    /// Whether the key held anything.
    bool Remove(std::string key) { return Execute({Command::Generic::Remove, std::move(key)}); }
    void Remove(const KeyValue& item) { Remove(item.Key()); }
    void Clear() { Execute({Command::Generic::Clear}); }

    /// Appends the recorded changes to the file. Throws when it cannot, and keeps them for the next call.
    void Flush();

    Event<> OnBeforeFlushed;

private:
    friend class KeyValue;

    template <class T>
    std::shared_ptr<T> Placed(Command command);
    void Record(const Command& command);
    Files::Path Companion(std::string_view suffix) const { return m_journalPath.string().append(suffix); }
    void RestorePreviousIfMissing();
    void Initialise();
    void Report(const Journal::Replay& replay) const;
    bool Compact(bool duringInit);
    void AppendUnwritten();
    void OnApplicationPaused(bool paused);

    Files::Path m_journalPath;
    KeyValueStorageCollection m_collection{this};
    /// The next record's ordinal, and how much of the file is sound. Records follow that, not whatever damage is there.
    int m_commandNumber = 0;
    std::size_t m_soundLength = 0;
    std::string m_unwritten;
};

}  // namespace Ombrel::Core::Storage
