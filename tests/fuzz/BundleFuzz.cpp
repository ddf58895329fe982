#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "engine/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // A fuzzer never guesses a CRC, so the input is also tried as the body of a bundle that has the right one.
    auto sealed = AssetBundle::Pack({}).substr(0, 8);
    ByteWriter writer(sealed);
    writer.Write<uint64_t>(size);
    writer.Write<uint32_t>(Crypto::Crc32(input));

    for (const auto& bytes : {input, sealed + input}) {
        try {
            AssetBundle::LoadFromMemory(bytes)->Read("a");
        } catch (const MalformedData&) {
        }
    }
    return 0;
}
