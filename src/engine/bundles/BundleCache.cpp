/*
 * Checks bundle names and hashes and turns them into paths. FileOf makes each version an entry
 * named by its hash in a folder for its name, so ClearOtherCachedVersions finds the others beside
 * the kept one.
 */
#include "engine/bundles/BundleCache.h"

#include <algorithm>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"

namespace BundleCache {
namespace {

bool IsSafeVersion(const std::string& name, const std::string& hash) {
    constexpr std::size_t HashDigits = 32;
    return IsSafeName(name) && hash.size() == HashDigits && Crypto::FromHex(hash);
}

}  // namespace

bool IsSafeName(std::string_view name) {
    const auto isSafePiece = [](const std::string& piece) { return !piece.empty() && piece != "." && piece != ".."; };
    // As unsigned, the bytes of non-ASCII UTF-8 are 128 and up; as signed they would be negative
    // and count as controls.
    const bool hasControls = std::ranges::any_of(name, [](unsigned char c) { return c < ' '; });
    return !hasControls && std::ranges::all_of(Strings::Split(name, '/'), isSafePiece);
}

Files::Path FileOf(const std::string& name, const std::string& hash) {
    if (!IsSafeVersion(name, hash)) throw MalformedData("its name or hash is not allowed");
    return Files::DataFolder() / "bundle-cache" / Strings::UrlEncode(name) / hash;
}

bool IsVersionCached(const std::string& name, const std::string& hash) {
    // The check goes first so that a bad name gives false, where FileOf would throw.
    return IsSafeVersion(name, hash) && exists(FileOf(name, hash));
}

void ClearOtherCachedVersions(const std::string& name, const std::string& hash) {
    const auto kept = FileOf(name, hash);
    std::error_code ignored;
    // With the error code, a folder that does not exist gives no entries instead of an exception.
    for (const auto& version : std::filesystem::directory_iterator(kept.parent_path(), ignored)) {
        if (version.path() != kept) remove(version.path(), ignored);
    }
}

}  // namespace BundleCache
