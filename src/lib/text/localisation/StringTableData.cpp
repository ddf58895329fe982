/*
 * Packs a string table into one byte string of terminated keys and values, and unpacks it again.
 */
#include "lib/text/localisation/StringTableData.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"

namespace Ombrel::Localisation::Definitions {
namespace {

/// Ends every key and every value.
constexpr char Terminator = '\0';

}  // namespace

std::string StringTableData::AssetName(std::string_view language) {
    return Format("strings_{0}", language);
}

StringTableData StringTableData::Decode(std::string_view bytes) {
    StringTableData table;
    std::vector<std::string> pieces = ::Strings::Split(bytes, Terminator);
    // A pair counts only when another piece follows it, so a value that lacks its terminator is
    // dropped.
    for (size_t i = 0; i + 2 < pieces.size(); i += 2) {
        table.Strings.push_back({std::move(pieces[i]), std::move(pieces[i + 1])});
    }
    return table;
}

std::string StringTableData::Encode() const {
    std::string bytes;
    for (const auto& [key, value] : Strings) {
        // Neither may contain the terminator, or Decode would split there.
        bytes += key + Terminator + value + Terminator;
    }
    return bytes;
}

}  // namespace Ombrel::Localisation::Definitions
