// A bank's file is a magic word, the length of a JSON index, that index, and then each sound's 16-bit samples.

#include "engine/audio/SoundBank.h"

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"

namespace Audio {
namespace {

static_assert(std::endian::native == std::endian::little, "Samples are read and written as they lie in memory");

constexpr std::string_view Magic = "VELBANK1";
// Eight bytes of magic and four of length, so the index begins at byte 12.
constexpr std::size_t HeadSize = Magic.size() + sizeof(uint32_t);

// Holds one open file from construction to destruction. ReadIndex must run before ReadEvent,
// because it finds where the samples start.
class BankReader {
public:
    explicit BankReader(IBankFile& file) : m_file(file) {
        // A throw from here means the destructor never runs, so Close is called only for a file
        // that did open.
        if (m_file.Open(m_size, m_stream) != FileResult::Ok) throw MalformedData("its file cannot be opened");
    }
    BankReader(const BankReader&) = delete;
    ~BankReader() { m_file.Close(std::move(m_stream)); }

    Json ReadIndex() {
        const auto head = ReadAt<std::string>(0, HeadSize);
        ByteReader reader(head);
        if (reader.Take(Magic.size()) != Magic) throw MalformedData("it is not a sound bank");
        const auto length = reader.Read<uint32_t>();
        // Sound offsets count from this point: with an index of 100 bytes, offset 0 is byte 112 of
        // the file.
        m_samplesStart = HeadSize + length;
        return Json::Parse(ReadAt<std::string>(HeadSize, length));
    }

    EventDescription ReadEvent(const Json& fields) {
        // The limit of 0.5 on pitch variation keeps a voice's speed well above zero, so playback
        // always moves forward.
        EventDescription event{fields["bus"].StringOr(), fields["parameter"].StringOr(), fields["fadeIn"].FloatOr(0),
                               fields["fadeOut"].FloatOr(0),
                               std::clamp(fields["pitchVariation"].FloatOr(0), 0.0f, 0.5f)};
        for (const auto& [bus, factor] : fields["snapshot"].Members()) event.snapshot[bus] = factor.FloatOr(1);
        for (const auto& sound : fields["sounds"].Elements()) {
            // The offset is in bytes, but the count is in single 16-bit samples over all channels:
            // 1000 stereo frames are 2000 samples and take 4000 bytes.
            const auto offset = static_cast<uint32_t>(sound["offset"].LongOr(0));
            const auto count = static_cast<uint32_t>(sound["samples"].LongOr(0));
            event.sounds.push_back({sound["when"].IntOr(0), sound["loops"].BoolOr(false),
                                    sound["channels"].IntOr(1) == 2 ? 2 : 1,
                                    ReadAt<std::vector<int16_t>>(m_samplesStart + offset, count)});
            // The mixer reads frame 0 and wraps loops by the length, so it needs at least one
            // whole frame. A stereo sound with a single sample has none and is refused too.
            if (event.sounds.back().Frames() == 0) throw MalformedData("a sound is empty");
        }
        return event;
    }

private:
    template <class Buffer>
    Buffer ReadAt(uint64_t position, uint64_t count) {
        // The sum is done in 64 bits and checked before the buffer is allocated, so a damaged
        // count cannot wrap round or claim more memory than the file could fill. Passing the check
        // also means that the position fits the 32 bits that Seek takes.
        const auto size = count * sizeof(typename Buffer::value_type);
        if (position + size > m_size || m_file.Seek(*m_stream, static_cast<uint32_t>(position)) != FileResult::Ok) {
            throw MalformedData("it ends too early");
        }
        Buffer buffer(count, 0);
        auto* bytes = reinterpret_cast<char*>(buffer.data());
        // One read may return only part of what was asked, so this goes on until the buffer is
        // full. A read of nothing counts as a failure, since the loop would otherwise never end.
        for (uint32_t done = 0, read = 0; done < size; done += read) {
            const auto result = m_file.Read(*m_stream, bytes + done, static_cast<uint32_t>(size - done), read);
            if (result != FileResult::Ok || read == 0) throw MalformedData("its file cannot be read");
        }
        return buffer;
    }

    IBankFile& m_file;
    std::unique_ptr<IBankFile::Stream> m_stream;
    uint32_t m_size = 0;
    uint64_t m_samplesStart = 0;
};

// Adds the event's samples to the shared block and returns its index entry. Each offset is the
// block's size before the sound is appended: after a first sound of 2000 samples, the next one
// starts at 4000.
Json WriteEvent(uint32_t id, const EventDescription& event, std::string& samples) {
    Json fields = Json::Object{{"id", id},
                               {"bus", event.bus},
                               {"parameter", event.parameter},
                               {"fadeIn", event.fadeIn},
                               {"fadeOut", event.fadeOut},
                               {"pitchVariation", event.pitchVariation}};
    for (const auto& [bus, factor] : event.snapshot) fields["snapshot"][bus] = factor;
    for (const auto& sound : event.sounds) {
        fields["sounds"].Append(Json::Object{{"when", sound.when},
                                             {"loops", sound.loops},
                                             {"channels", sound.channels},
                                             {"offset", samples.size()},
                                             {"samples", sound.samples.size()}});
        samples.append(reinterpret_cast<const char*>(sound.samples.data()), sound.samples.size() * sizeof(int16_t));
    }
    return fields;
}

}  // namespace

SoundBank SoundBank::Read(IBankFile& file) {
    BankReader reader(file);
    const auto index = reader.ReadIndex();
    if (!index.IsObject()) throw MalformedData("its index is damaged");

    SoundBank bank;
    for (const auto& bus : index["buses"].Elements()) bank.buses.push_back(bus.StringOr());
    // Paths are kept as plain ids and not checked against the events here, since the two may come
    // from different banks.
    for (const auto& [path, id] : index["paths"].Members()) bank.eventIds[path] = static_cast<uint32_t>(id.LongOr(0));
    for (const auto& event : index["events"].Elements()) {
        // If two events have the same id, the later one replaces the earlier.
        bank.events[static_cast<uint32_t>(event["id"].LongOr(0))] =
            std::make_shared<EventDescription>(reader.ReadEvent(event));
    }
    return bank;
}

std::string SoundBank::Encode() const {
    Json index = Json::Object{{"buses", buses}};
    std::string samples;
    for (const auto& [path, id] : eventIds) index["paths"][path] = id;
    // This must come before the index is dumped, because it fills in the offsets as it gathers the
    // samples. They count from the start of the samples, so they do not depend on how long the
    // index turns out to be.
    for (const auto& [id, event] : events) index["events"].Append(WriteEvent(id, *event, samples));

    const auto text = index.Dump();
    std::string bytes(Magic);
    ByteWriter(bytes).Write<uint32_t>(static_cast<uint32_t>(text.size()));
    return bytes + text + samples;
}

}  // namespace Audio
