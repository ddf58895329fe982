/*
 * Turns commands into the journal's bytes and back. A record is '&', a count, the arguments (the
 * command's name and key come first), '@', random bytes, '#', a digest and a newline.
 * ExecuteCommands runs ReadCommands, which reads a record's arguments, then its seal, and only
 * then builds the command and hands it on, so a record with a wrong digest is not carried out.
 * Progress is kept in the Replay along the way and still stands when an exception ends the
 * reading.
 */
#include "lib/storage/legacy/Journal.h"

#include <cxxabi.h>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "engine/base/Format.h"
#include "lib/core/logging/Log.h"
#include "lib/storage/legacy/JournalValue.h"

namespace Ombrel::Core::Storage::Journal {
namespace {

using EndState = JournalReadEndState;

constexpr LogCategory JournalCategory{"Journal"};

/// Part of the file format, and no secret: it finds damage, it does not keep anyone out.
constexpr std::string_view DigestKey = "OmbrelStore";
constexpr std::size_t RandomLength = 8;
constexpr std::size_t DigestLength = 20;
constexpr char TextMarker = '$';
constexpr char TypedMarker = '%';

struct RawArgument {
    char marker;
    std::string_view payload;
};

// The ordinal follows the record's bytes, so a sound record moved to another place no longer
// matches its digest. The writing and the reading must both pass the bytes from '&' up to, but not
// including, '#'.
std::string Digest(std::string_view recordStart, int ordinal) {
    std::string message(recordStart);
    ByteWriter(message).Write<int32_t>(ordinal);
    return Crypto::HmacSha1(DigestKey, message);
}

void WriteArgument(ByteWriter& writer, const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    writer.Write<char>(text ? TextMarker : TypedMarker);
    writer.WriteString(text ? *text : JournalValue::SerializeValue(value));
}

/// None for arguments that are malformed or cut short.
std::optional<std::vector<RawArgument>> ReadArguments(ByteReader& reader) {
    std::vector<RawArgument> arguments;
    // A count of zero or less reads as no arguments. The seal is still checked, and MakeCommand
    // then throws for the missing name and key.
    for (auto left = ReadCompressedInt32(reader); left > 0; --left) {
        const auto marker = reader.Read<char>();
        if (marker != TextMarker && marker != TypedMarker) return std::nullopt;
        const auto length = ReadCompressedInt32(reader);
        if (length < 0) throw MalformedData("an argument's length is negative");
        // Takes no more than is left, so a length past the end is seen as a cut record. With a
        // length of 10 and 4 bytes left, 4 are taken, and 4 < 10 gives nullopt. The reader is then
        // at its end, so ReadCommands finishes with Success, but acceptedLength stays before the
        // cut record.
        const auto payload = reader.Take(std::min<std::size_t>(length, reader.Rest().size()));
        if (payload.size() < static_cast<std::size_t>(length)) return std::nullopt;
        arguments.push_back({marker, payload});
    }
    return arguments;
}

/// `record` runs from the record's first byte to the end of the file.
EndState ReadSeal(ByteReader& reader, std::string_view record, int ordinal) {
    if (reader.Read<char>() != '@') return EndState::FailedAtMarker;
    reader.Take(RandomLength);
    // Worked out before '#' is read, because the digest covers what the reader has passed up to
    // this point.
    const auto expected = Digest(record.substr(0, record.size() - reader.Rest().size()), ordinal);
    if (reader.Read<char>() != '#') return EndState::FailedHashMarker;
    const auto digest = reader.Take(DigestLength);
    if (reader.Read<char>() != '\n') return EndState::FailedNewLineMarker;
    return digest == expected ? EndState::Success : EndState::FailedInvalidHash;
}

Command MakeCommand(const std::vector<RawArgument>& arguments) {
    if (arguments.size() < 2) throw std::out_of_range("a record lacks its command's name or key");
    std::vector<Value> values;
    for (const auto& [marker, payload] : arguments) {
        values.push_back(marker == TextMarker ? Value(std::string(payload)) : JournalValue::DeserializeValue(payload));
    }
    return {ToText(values[0]), ToText(values[1]), {values.begin() + 2, values.end()}};
}

EndState ReadCommands(std::string_view file, const std::function<void(const Command&)>& execute, Replay& replay) {
    replay.fileLength = file.size();
    replay.readLength = std::min(file.size(), Header.size());
    // A file that begins as the header does but stops short of its end was cut, and is not of another version.
    if (!file.empty() && replay.readLength < Header.size() && Header.starts_with(file)) {
        throw MalformedData("the data ends too early");
    }
    if (!file.starts_with(Header)) return EndState::WrongVersion;

    replay.acceptedLength = Header.size();
    ByteReader reader(file.substr(Header.size()));
    const auto position = [&] { return file.size() - reader.Rest().size(); };
    while (!reader.AtEnd()) {
        const auto record = reader.Rest();
        // Skips byte by byte to the next '&', also after arguments that could not be read. The
        // ordinal does not move on: if record 3 is skipped, record 4 is checked as 3 and fails
        // with FailedInvalidHash.
        if (reader.Read<char>() != '&') continue;
        const auto arguments = ReadArguments(reader);
        if (!arguments) continue;
        if (const auto state = ReadSeal(reader, record, replay.commandCount); state != EndState::Success) {
            replay.readLength = position();
            return state;
        }

        const auto command = MakeCommand(*arguments);
        // Set before the command runs, so that after a throw it names the command that failed. The
        // counts and acceptedLength change only afterwards and still describe the record before.
        replay.lastReadKey = command.Key;
        execute(command);
        ++replay.commandCount;
        replay.handled += Command::IsKnown(command.Name) ? 1 : 0;
        replay.acceptedLength = replay.readLength = position();
    }
    replay.readLength = file.size();
    return EndState::Success;
}

std::string Describe(const std::exception& failure) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free. It is null when demangling
    // fails, and the raw type name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> kind(
        abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status), &std::free);
    return Format("{0}: {1}", kind ? kind.get() : typeid(failure).name(), failure.what());
}

}  // namespace

int32_t ReadCompressedInt32(ByteReader& reader) {
    constexpr int MostBytes = 5;
    uint32_t value = 0;
    for (int i = 0; i < MostBytes && !reader.AtEnd(); ++i) {
        const auto byte = reader.Read<uint8_t>();
        // The bytes AC 02 give 0x2C = 44, then 2 << 7 = 256, together 300. A byte below 0x80 is
        // the last.
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if (byte < 0x80) return static_cast<int32_t>(value);
    }
    return 0;
}

std::string Record(const Command& command, int ordinal) {
    std::string record = "&";
    ByteWriter writer(record);
    writer.WriteCount(command.Arguments.size() + 2);
    WriteArgument(writer, command.Name);
    WriteArgument(writer, command.Key);
    for (const auto& value : command.Arguments) WriteArgument(writer, value);
    record += '@' + Crypto::RandomBytes(RandomLength);
    return record + '#' + Digest(record, ordinal) + '\n';
}

Replay ExecuteCommands(std::string_view file, const std::function<void(const Command&)>& execute) {
    Replay replay;
    try {
        replay.endState = ReadCommands(file, execute, replay);
    } catch (const std::exception& failure) {
        // What was carried out before stays carried out.
        replay.failure = Describe(failure);
        Log::Info(JournalCategory, "{0}", replay.failure);
    }
    return replay;
}

}  // namespace Ombrel::Core::Storage::Journal
