/*
 * Keeps the entries in memory and a journal of their changes on disk. A change is applied first,
 * then sealed with the next ordinal into m_unwritten, which AppendUnwritten later adds to the
 * file. Opening replays the file, reports what was wrong with it and compacts it by renaming a
 * fresh journal into place. m_commandNumber counts the records in the sound part of the file and
 * in m_unwritten together; if it fell out of step, the next replay would stop at the first record
 * with a wrong ordinal.
 */
#include "lib/storage/legacy/KeyValueStorage.h"

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "lib/core/platform/Application.h"
#include "lib/storage/legacy/DebugJournal.h"

namespace Ombrel::Core::Storage {
namespace {

using DebugJournal::CustomExceptionType;

/// The suffixes of a compaction's new file, and of the file that it replaced.
constexpr std::string_view Backup = "backup";
constexpr std::string_view Previous = "previous";

Resettable<std::optional<KeyValueStorage>> s_instance;
Resettable<std::optional<std::string>> s_fileNameOverride;

}  // namespace

KeyValueStorage& KeyValueStorage::Instance() {
    if (!*s_instance) s_instance->emplace(Files::DataFolder() / FileNameOverride().value_or(FileName));
    return **s_instance;
}

std::optional<std::string>& KeyValueStorage::FileNameOverride() {
    return *s_fileNameOverride;
}

KeyValueStorage::KeyValueStorage(Files::Path journalPath) : m_journalPath(std::move(journalPath)) {
    // Must come before Initialise, which would otherwise find no file, start empty and let Compact
    // put an empty journal in the missing one's place.
    RestorePreviousIfMissing();
    Initialise();
    Application::ApplicationPaused().Subscribe(this, &KeyValueStorage::OnApplicationPaused);
}

KeyValueStorage::~KeyValueStorage() {
    // An exception that left a destructor would end the program, so a failed write is only
    // reported here. Dispose lets it through to the caller.
    try {
        AppendUnwritten();
    } catch (...) {
        Console::Exception("closing the legacy store");
    }
}

void KeyValueStorage::Dispose() {
    Application::ApplicationPaused().Unsubscribe(this);
    AppendUnwritten();
    // The reset destroys this object, so it has to be the last step. The destructor then finds
    // m_unwritten empty and writes nothing more.
    if (*s_instance && &**s_instance == this) s_instance->reset();
}

Value KeyValueStorage::GetValue(std::string_view key, Value defaultValue) const {
    const auto value = TryGetKeyValue<SingleValue>(key);
    return value ? value->Get() : defaultValue;
}

bool KeyValueStorage::Execute(const Command& command) {
    // Applying comes first, so a command that throws or has no effect uses up no ordinal and
    // leaves no record.
    if (!m_collection.Apply(command)) return false;
    Record(command);
    return true;
}

void KeyValueStorage::Record(const Command& command) {
    m_unwritten += Journal::Record(command, m_commandNumber++);
}

template <class T>
std::shared_ptr<T> KeyValueStorage::Placed(Command command) {
    auto key = command.Key;
    Execute(command);
    // The collection makes the entry itself while applying the command, so it is looked up to be
    // handed out.
    return TryGetKeyValue<T>(key);
}

std::shared_ptr<SingleValue> KeyValueStorage::SetValue(std::string key, Value value) {
    return Placed<SingleValue>({Command::Single::Set, std::move(key), {std::move(value)}});
}

std::shared_ptr<ListValue> KeyValueStorage::SetList(std::string key, std::vector<Value> items) {
    return Placed<ListValue>({Command::List::BulkSet, std::move(key), std::move(items)});
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(std::string key, std::vector<Value> alternating) {
    return Placed<DictionaryValue>({Command::Dictionary::BulkSet, std::move(key), std::move(alternating)});
}

std::shared_ptr<DictionaryValue> KeyValueStorage::SetDictionary(
    std::string key, const std::vector<std::pair<std::string, Value>>& pairs) {
    std::vector<Value> alternating;
    for (const auto& [name, value] : pairs) alternating.insert(alternating.end(), {name, value});
    return SetDictionary(std::move(key), std::move(alternating));
}

void KeyValueStorage::Flush() {
    // Raised before the append, so that changes its listeners make are written by the same call.
    OnBeforeFlushed.Raise();
    AppendUnwritten();
}

void KeyValueStorage::RestorePreviousIfMissing() {
    // An existing journal is left alone. The suffix is added without a separator: "Shared.storage"
    // has its earlier file in "Shared.storageprevious".
    if (exists(m_journalPath) || !exists(Companion(Previous))) return;
    rename(Companion(Previous), m_journalPath);
    DebugJournal::LogCustomException(CustomExceptionType::RestoredFromPrevious,
                                     "Journal file was missing, restoring from previous");
}

void KeyValueStorage::Initialise() {
    Journal::Replay replay{JournalReadEndState::FileNotFound};
    if (exists(m_journalPath)) {
        const auto file = Files::Read(m_journalPath);
        if (!file) throw std::runtime_error("Could not read " + m_journalPath.string());
        // Applies to the collection directly, not through Execute, which would record each
        // replayed command a second time.
        replay = Journal::ExecuteCommands(*file, [this](const Command& command) { m_collection.Apply(command); });
    }
    // Both are set before compacting, because later appends go by them if Compact fails. Without a
    // file both are 0.
    m_commandNumber = replay.commandCount;
    m_soundLength = replay.acceptedLength;
    Report(replay);
    Compact(true);
}

void KeyValueStorage::Report(const Journal::Replay& replay) const {
    // Both markers share one key, set to false by the first record of a compacted file and to true
    // by its last, so the final value tells how far the replay came. This has to be read before
    // Compact, which removes the key.
    const auto marker = TryGetKeyValue<SingleValue>(JournalFinishedCompaction);
    const bool sawStart = marker != nullptr;
    const bool sawBoth = sawStart && marker->Get() == Value(true);
    if (sawStart && !sawBoth) {
        DebugJournal::LogCustomException(CustomExceptionType::LoadCompactedFailed,
                                         "Profile contains starting compaction marker, but not ending");
    }

    const bool readToEnd = replay.readLength == replay.fileLength;
    // The whole file is the window that it is read through.
    const auto counts = Format("{0}/{1} from journalRead {0}/{1} from buffer", replay.readLength, replay.fileLength);
    const auto readText = "Read " + counts;
    if (!readToEnd) {
        DebugJournal::LogCustomException(
            CustomExceptionType::ReadCommandsFinishedEarly,
            "Only read " + counts + (sawBoth ? " did see compaction markers" : " failed to see compaction markers"));
    }
    const bool ended =
        replay.endState == JournalReadEndState::Success || replay.endState == JournalReadEndState::FileNotFound;
    // A missing file passes quietly too: its lengths are both 0 and neither marker was seen.
    if (readToEnd && ended && replay.failure.empty() && sawBoth == sawStart) return;
    DebugJournal::LogCustomException(
        CustomExceptionType::ReadCommandsEndStateFailure,
        Format("End state journal: {0}{1}Last read key: {2}ccount: {3} Handled: {4} NoHandler: {5}{6}{7}{8}",
               replay.endState, readText, replay.lastReadKey, replay.commandCount, replay.handled,
               replay.commandCount - replay.handled, replay.failure.empty() ? "" : " message: " + replay.failure,
               sawStart ? " Has finished compacting key" : " No finished compacting key",
               sawBoth ? " did see both compaction markers" : " failed to see compaction markers."));
}

bool KeyValueStorage::Compact(bool duringInit) {
    // Takes the old marker out, so that ToCommands leaves it out and it can be set afresh as the
    // first and last command. Going straight to the collection keeps this out of m_unwritten.
    m_collection.Apply({Command::Generic::Remove, JournalFinishedCompaction});
    auto commands = m_collection.ToCommands();
    commands.insert(commands.begin(), {Command::Single::Set, JournalFinishedCompaction, {false}});
    commands.push_back({Command::Single::Set, JournalFinishedCompaction, {true}});

    std::string file(Journal::Header);
    // Ordinals start again at 0, as the replay counts them from there.
    int ordinal = 0;
    for (const auto& command : commands) file += Journal::Record(command, ordinal++);

    const auto* prefix = duringInit ? "During Init" : "Not Init";
    const auto entries = commands.size() - 2;
    // The new file is written under another name, so a failure here leaves the journal as it was.
    // m_unwritten is kept as well and can still be appended.
    if (!Files::Write(Companion(Backup), file)) {
        std::error_code ignored;
        if (is_regular_file(Companion(Backup), ignored)) remove(Companion(Backup), ignored);
        Console::Error(Format("Could not write the legacy store's compacted file {0}", Companion(Backup)));
        DebugJournal::LogCustomException(
            CustomExceptionType::CompactionFailed,
            Format("{0} Writing to backup failed, compaction did not occur{1}/{1}values", prefix, entries));
        return false;
    }
    try {
        // The old journal is moved aside, not deleted. If the program ends between the two
        // renames, the journal's name is free and the next opening restores the previous file.
        if (exists(m_journalPath)) rename(m_journalPath, Companion(Previous));
        rename(Companion(Backup), m_journalPath);
    } catch (const std::filesystem::filesystem_error& error) {
        DebugJournal::LogCustomException(
            CustomExceptionType::CompactionMovedBackupFailed,
            Format("{0} Moving backup failed, potential total profile loss. {1}/{1}valuesHas exception: {2}", prefix,
                   entries, error.what()));
        // Appending to a missing file would start one without its header.
        RestorePreviousIfMissing();
        return false;
    }
    m_commandNumber = ordinal;
    m_soundLength = file.size();
    // These changes were already in the collection, so the compacted file holds them; appending
    // them as well would repeat them with outdated ordinals.
    m_unwritten.clear();
    return true;
}

void KeyValueStorage::AppendUnwritten() {
    if (m_unwritten.empty()) return;
    // Cuts off what lies behind the last sound record: damage found by the replay, or part of an
    // append that failed, since m_soundLength grows only after a full write.
    if (exists(m_journalPath)) resize_file(m_journalPath, m_soundLength);
    // A sound length of 0 means that no valid header was found, so one is written ahead of the
    // records.
    const auto bytes = std::string(m_soundLength == 0 ? Journal::Header : "") + m_unwritten;
    if (!Files::Append(m_journalPath, bytes)) throw std::runtime_error("Could not write to " + m_journalPath.string());
    m_soundLength += bytes.size();
    m_unwritten.clear();
}

void KeyValueStorage::OnApplicationPaused(bool paused) {
    if (!paused) return;
    // Flushing first puts the changes on disk even if the compaction then fails. If the flush
    // throws, the compaction does not run.
    Flush();
    Compact(false);
}

}  // namespace Ombrel::Core::Storage
