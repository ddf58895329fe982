/*
 * Unpacks the baked table once into a type for each code unit and two sparse lookups, for brackets
 * and for Arabic forms, which the getters then read.
 */
#include "lib/text/unicode/UnicodeData.h"

#include "engine/assets/Content.h"

#include <cstring>

namespace Ombrel::UI {

const UnicodeData& UnicodeData::Instance() {
    static const UnicodeData instance(Content::Read(AssetName));
    return instance;
}

UnicodeData::UnicodeData(std::string_view baked) {
    auto brackets = m_bracketLookup.GetPopulatorScope();
    auto letters = m_letterLookup.GetPopulatorScope();
    // A tail shorter than one entry is ignored.
    for (; baked.size() >= sizeof(Entry); baked.remove_prefix(sizeof(Entry))) {
        Entry entry;
        // Copied out because the bytes need not be aligned for an `Entry`.
        std::memcpy(&entry, baked.data(), sizeof entry);
        m_unicodeData[entry.CodeUnit] = entry.Type;
        if (entry.MatchingBracket) {
            brackets.AddItem(entry.CodeUnit, {entry.MatchingBracket, entry.OpensBracket != 0});
        }
        // Zero means that the character has no forms, so `GetVariants` finds nothing for it.
        if (entry.Forms.Isolated) {
            letters.AddItem(entry.CodeUnit, entry.Forms);
        }
    }
}

std::optional<BracketData> UnicodeData::TryGetBracketData(char16_t ch) const {
    const auto* found = m_bracketLookup.Find(ch);
    return found ? std::optional(*found) : std::nullopt;
}

std::optional<ArabicLetterVariant> UnicodeData::GetVariants(char16_t ch) const {
    const auto* found = m_letterLookup.Find(ch);
    return found ? std::optional(*found) : std::nullopt;
}

}  // namespace Ombrel::UI
