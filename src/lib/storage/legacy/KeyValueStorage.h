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

    explicit KeyValueStorage(Files::Path journalPath);
    ~KeyValueStorage() override;

    const KeyValueStorageCollection::KeySpace& GetKeySpace() const { return m_collection.Entries(); }
    bool Contains(std::string_view key) const { return GetKeySpace().contains(key); }
    /// The default, too, when the key holds a list or a dictionary.
    Value GetValue(std::string_view key, Value defaultValue = {}) const;
    /// None unless the key holds a single value of that kind.
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const {
        const auto value = GetValue(key);
        const auto* held = std::get_if<T>(&value);
        return held ? std::optional<T>(*held) : std::nullopt;
    }

    /// Changes the entries and records the change, unless it changes nothing. A command that throws does neither.
    /// Every change to a list or a dictionary is one of these.
    bool Execute(const Command& command);
    void SetValue(std::string key, Value value) { Execute({Command::Single::Set, std::move(key), {std::move(value)}}); }
    void SetList(std::string key, std::vector<Value> items) {
        Execute({Command::List::BulkSet, std::move(key), std::move(items)});
    }
    /// Keys and values alternate; a key without its value at the end is left out.
    void SetDictionary(std::string key, std::vector<Value> pairs) {
        Execute({Command::Dictionary::BulkSet, std::move(key), std::move(pairs)});
    }
    /// Whether the key held anything.
    bool Remove(std::string key) { return Execute({Command::Generic::Remove, std::move(key)}); }
    void Clear() { Execute({Command::Generic::Clear}); }

    /// Appends the recorded changes to the file. Throws when it cannot, and keeps them for the next call.
    void Flush();

    Event<> OnBeforeFlushed;

private:
    Files::Path Companion(std::string_view suffix) const { return m_journalPath.string().append(suffix); }
    void RestorePreviousIfMissing();
    void Initialise();
    void Report(const Journal::Replay& replay) const;
    bool Compact(bool duringInit);
    void AppendUnwritten();
    void OnApplicationPaused(bool paused);

    Files::Path m_journalPath;
    KeyValueStorageCollection m_collection;
    /// The next record's ordinal, and how much of the file is sound. Records follow that, not whatever damage is there.
    int m_commandNumber = 0;
    std::size_t m_soundLength = 0;
    std::string m_unwritten;
};

}  // namespace Ombrel::Core::Storage
