/*
 * Runs journals made from the input through Journal::ExecuteCommands into a
 * KeyValueStorageCollection, once with the raw input after the header and once with properly
 * sealed records, so that the commands themselves are reached too.
 */
#include "engine/base/Bytes.h"
#include "lib/core/logging/EngineLogger.h"
#include "lib/storage/legacy/Journal.h"
#include "lib/storage/legacy/JournalValue.h"
#include "lib/storage/legacy/KeyValueStorageCollection.h"

using namespace Ombrel::Core::Storage;

namespace {

/// A fuzzer never guesses a digest, so this reads the input as commands and seals them itself.
std::string SealedJournal(std::string_view input) {
    std::string file(Journal::Header);
    try {
        ByteReader reader(input);
        // The loop ends only by MalformedData, as when the input runs out, and the records made so
        // far are then returned.
        for (int ordinal = 0;; ++ordinal) {
            // Braces evaluate their elements from left to right, so the string is read before the
            // single byte that follows it.
            Command command{std::string(reader.ReadString()), std::string(reader.Take(1))};
            for (auto left = reader.Read<uint8_t>() % 8; left > 0; --left) {
                command.Arguments.push_back(JournalValue::DeserializeValue(reader.ReadString()));
            }
            file += Journal::Record(command, ordinal);
        }
    } catch (const MalformedData&) {
        return file;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ombrel::Core::Logging::EngineLog::CreateCategory("Journal", Ombrel::Core::Logging::LogLevel::None);
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const auto& file : {std::string(Journal::Header) + input, SealedJournal(input)}) {
        KeyValueStorageCollection entries;
        Journal::ExecuteCommands(file, [&](const Command& command) { entries.Apply(command); });
    }
    return 0;
}
