#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Ombrel::Localisation::Definitions {

struct StringTableEntry {
    std::string Key;
    std::string Value;
};

/// The strings of one set in one language, as the bake writes them and a manifest loads them.
struct StringTableData {
    /// "strings_english".
    static std::string AssetName(std::string_view language);

    static StringTableData Decode(std::string_view bytes);
    std::string Encode() const;

    std::vector<StringTableEntry> Strings;
};

}  // namespace Ombrel::Localisation::Definitions
