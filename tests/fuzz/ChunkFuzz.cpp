/*
 * Input refused with MalformedData ends the run; whatever is accepted must reach a stable form, so
 * a second read and write that changes the rewritten bytes aborts.
 */
#include <cstdlib>

#include "engine/base/Bytes.h"
#include "lib/storage/data/KVSSerializer.h"

using namespace Ombrel::Core::KVS::Data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string rewritten;
    try {
        rewritten = KVSSerializer::Serialize(KVSSerializer::Deserialize({reinterpret_cast<const char*>(data), size}));
    } catch (const MalformedData&) {
        return 0;
    }
    if (KVSSerializer::Serialize(KVSSerializer::Deserialize(rewritten)) != rewritten) std::abort();
    return 0;
}
