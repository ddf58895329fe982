#pragma once

#include "lib/storage/KeyValueSave.h"

namespace Ombrel::Core::KVS {

/// The one save of the process, in the data folder. Chunk 0 holds the libraries' and services' keys, chunk 1 the
/// `PlayerProfile`.
class DefaultSave final : public KeyValueSave {
public:
    static constexpr std::string_view SAVE_NAME = "CoreSave";

    using KeyValueSave::KeyValueSave;

    /// Never null. The first call reads the file.
    static DefaultSave* Instance();
    static void SetCustomDefaultSave(std::unique_ptr<IO::IKeyValueSaveFileStream> fileStream);
};

}  // namespace Ombrel::Core::KVS
