#pragma once

#include <string>

#include "engine/audio/SoundBank.h"
#include "lib/core/threading/ConcurrentRingBuffer.h"

/// Hands the engine the sound banks that come with the app. Paths are relative to the streaming assets folder.
namespace StreamingAssetsAudioBankLoader {

/// Serves the engine's file calls for one bank, from any thread, and keeps closed streams for the next opening.
class AudioBankDataStream final : public Audio::IBankFile {
public:
    static constexpr int PoolSize = 8;

    explicit AudioBankDataStream(const std::string& path);

    Audio::FileResult Open(uint32_t& size, std::unique_ptr<Stream>& stream) override;
    void Close(std::unique_ptr<Stream> stream) override;
    Audio::FileResult Read(Stream& stream, char* buffer, uint32_t count, uint32_t& bytesRead) override;
    Audio::FileResult Seek(Stream& stream, uint32_t position) override;

private:
    std::string m_file;
    Ombrel::Core::Threading::ConcurrentRingBuffer<std::unique_ptr<Stream>> m_streamPool{PoolSize};
};

/// Starts reading the bank on another thread, so that `Load` has less to wait for.
void Prefetch(const std::string& path);
/// Returns once the bank is loaded. One that is missing or broken is logged; one that is loaded already stays as it is.
void Load(const std::string& path);
void Unload(const std::string& path);
bool HasBanksLoaded();

}  // namespace StreamingAssetsAudioBankLoader
