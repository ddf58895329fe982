/*
 * Reads sound banks from the streaming assets folder and registers them with the audio engine.
 * `Prefetch` starts a worker and parks its future under the bank's path; `Load` takes the future
 * out, waits for it and moves the finished bank among the active ones, where `Unload` finds it.
 * The workers touch neither map: each sees only its own data stream.
 */
#include "lib/content/audio/StreamingAssetsAudioBankLoader.h"

#include <fstream>
#include <future>

#include "device/StreamingAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Bytes.h"
#include "engine/base/Statics.h"
#include "lib/core/logging/LogID.h"

namespace StreamingAssetsAudioBankLoader {
namespace {

using Audio::FileResult;
using Ombrel::Core::LogID::CORE;

struct FileStream : Audio::IBankFile::Stream {
    std::filebuf file;
};

std::filebuf& FileOf(Audio::IBankFile::Stream& stream) {
    return static_cast<FileStream&>(stream).file;
}

// A path is in one of these two maps at most, as `Load` takes it out of the second before it
// enters the first.
Resettable<std::map<std::string, std::shared_ptr<const Audio::SoundBank>>> s_activeAudioBanks;
Resettable<std::map<std::string, std::future<Audio::SoundBank>>> s_banksBeingRead;

}  // namespace

AudioBankDataStream::AudioBankDataStream(const std::string& path) : m_file(Device::StreamingAssets::Folder() / path) {}

FileResult AudioBankDataStream::Open(uint32_t& size, std::unique_ptr<Stream>& stream) {
    std::error_code error;
    size = static_cast<uint32_t>(std::filesystem::file_size(m_file, error));
    if (error) return FileResult::FileNotFound;
    // A pooled stream is still open on this file, and `Close` has rewound it, so it needs no
    // opening.
    if (auto pooled = m_streamPool.TryDequeue()) {
        stream = std::move(*pooled);
        return FileResult::Ok;
    }
    stream = std::make_unique<FileStream>();
    return FileOf(*stream).open(m_file, std::ios::in | std::ios::binary) ? FileResult::Ok : FileResult::FileNotFound;
}

void AudioBankDataStream::Close(std::unique_ptr<Stream> stream) {
    Seek(*stream, 0);
    if (!m_streamPool.TryEnqueue(std::move(stream))) {
        Log::Warning(CORE, "[Close Audio Bank] Unable to return file stream to pool! Pool size too small?");
    }
}

FileResult AudioBankDataStream::Read(Stream& stream, char* buffer, uint32_t count, uint32_t& bytesRead) {
    try {
        bytesRead = static_cast<uint32_t>(FileOf(stream).sgetn(buffer, count));
        return FileResult::Ok;
    } catch (const std::ios::failure&) {
        return FileResult::EndOfFile;
    }
}

FileResult AudioBankDataStream::Seek(Stream& stream, uint32_t position) {
    return FileOf(stream).pubseekpos(position) == std::streampos(position) ? FileResult::Ok : FileResult::CouldNotSeek;
}

void Prefetch(const std::string& path) {
    if (s_activeAudioBanks->contains(path) || s_banksBeingRead->contains(path)) return;
    // `std::async` copies the lambda; the shared pointer lets the copies use one data stream and
    // keeps it until the read is over.
    const auto read = [file = std::make_shared<AudioBankDataStream>(path)] { return Audio::SoundBank::Read(*file); };
    s_banksBeingRead->emplace(path, std::async(std::launch::async, read));
}

void Load(const std::string& path) {
    if (s_activeAudioBanks->contains(path)) return;
    Prefetch(path);
    try {
        // After `Prefetch` there is an entry to extract. `get` waits for the worker and rethrows
        // what the read threw; as the entry is gone by then, a later `Load` reads the file afresh.
        const auto bank = std::make_shared<const Audio::SoundBank>(s_banksBeingRead->extract(path).mapped().get());
        s_activeAudioBanks->emplace(path, bank);
        Audio::AddBank(bank);
    } catch (const MalformedData& error) {
        Log::Error(CORE, "The audio bank {0} was not loaded: {1}", path, error.what());
    }
}

void Unload(const std::string& path) {
    const auto bank = s_activeAudioBanks->extract(path);
    if (!bank) return;
    Audio::RemoveBank(bank.mapped());
    Log::Info(CORE, "Audio Bank Unloaded: {0}", path);
}

// One active bank is enough; one that is still being read does not count.
bool HasBanksLoaded() {
    return !s_activeAudioBanks->empty();
}

}  // namespace StreamingAssetsAudioBankLoader
