#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Audio {

/// Of every sound and of the mix. The sound device converts it to its own.
inline constexpr int SampleRate = 32'000;

struct Sound {
    int Frames() const { return static_cast<int>(samples.size()) / channels; }

    /// The value of the event's parameter at which it plays.
    int when = 0;
    bool loops = false;
    /// One or two, interleaved.
    int channels = 1;
    std::vector<int16_t> samples;
};

/// Something that the game can play by its path. An instance plays one of the sounds that suit the value of the event's
/// parameter, chosen at random, and crossfades to another when that value changes.
struct EventDescription {
    std::string bus;
    std::string parameter;
    /// In seconds.
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    /// The most, as a share, by which one playing is higher or lower than the sound itself.
    float pitchVariation = 0.0f;
    /// While an event with these plays, each of these buses is scaled by its factor.
    std::map<std::string, float> snapshot;
    std::vector<Sound> sounds;
};

enum class FileResult { Ok, FileNotFound, EndOfFile, CouldNotSeek };

/// How the engine reads a bank's file, wherever that is kept. It may be called from any thread.
class IBankFile {
public:
    /// Whatever the implementation keeps for one open file.
    struct Stream {
        virtual ~Stream() = default;
    };

    virtual ~IBankFile() = default;

    virtual FileResult Open(uint32_t& size, std::unique_ptr<Stream>& stream) = 0;
    virtual void Close(std::unique_ptr<Stream> stream) = 0;
    /// Fewer bytes than were asked for, or none, is still a success.
    virtual FileResult Read(Stream& stream, char* buffer, uint32_t count, uint32_t& bytesRead) = 0;
    virtual FileResult Seek(Stream& stream, uint32_t position) = 0;
};

/// A file of events, buses and the paths that name events. Paths and events may be in separate banks.
struct SoundBank {
    /// Throws MalformedData for a file that is missing or no bank.
    static SoundBank Read(IBankFile& file);
    std::string Encode() const;

    std::vector<std::string> buses;
    std::map<std::string, uint32_t, std::less<>> eventIds;
    std::map<uint32_t, std::shared_ptr<const EventDescription>> events;
};

}  // namespace Audio
