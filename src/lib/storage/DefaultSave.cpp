/*
 * Makes the process's one save at first use, on a file stream named by SAVE_NAME, unless
 * SetCustomDefaultSave came first. Replacing the save destroys the old one, so pointers from
 * Instance must not be kept.
 */
#include "lib/storage/DefaultSave.h"

#include "engine/base/Statics.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"

namespace Ombrel::Core::KVS {
namespace {

Resettable<std::unique_ptr<DefaultSave>> s_instance;

}  // namespace

DefaultSave* DefaultSave::Instance() {
    if (!*s_instance) SetCustomDefaultSave(std::make_unique<IO::KeyValueSaveFileStream>(SAVE_NAME));
    return s_instance->get();
}

void DefaultSave::SetCustomDefaultSave(std::unique_ptr<IO::IKeyValueSaveFileStream> fileStream) {
    *s_instance = std::make_unique<DefaultSave>(std::move(fileStream));
}

}  // namespace Ombrel::Core::KVS
