// Bakes the tables of `UnicodeData` from Debian's copy of the Unicode Character Database.

#include "bake/Bake.h"
#include "engine/base/Strings.h"
#include "lib/text/unicode/UnicodeData.h"

#include <map>

namespace Bake {
namespace {

using Ombrel::UI::ArabicLetterVariant;
using Ombrel::UI::BidiType;
using Ombrel::UI::UnicodeData;
using Entries = std::map<char16_t, UnicodeData::Entry>;
using Fields = std::vector<std::string>;

constexpr const char* CharactersFile = "/usr/share/unicode/UnicodeData.txt";
constexpr const char* BracketsFile = "/usr/share/unicode/BidiBrackets.txt";
constexpr char16_t LamAlefIsolated = 0xFEFB;
constexpr char16_t LamAlefFinal = 0xFEFC;

char16_t CodeUnit(const std::string& hex) {
    return static_cast<char16_t>(std::stoul(hex, nullptr, 16));
}

/// The lines about the Basic Multilingual Plane, whose codes have four digits.
std::vector<Fields> Records(std::string_view file) {
    std::vector<Fields> records;
    for (const std::string& line : Strings::Split(file, '\n')) {
        if (line.find(';') == 4 && !line.starts_with('#')) {
            records.push_back(Strings::Split(line, ';'));
        }
    }
    return records;
}

/// A presentation form names its letter as its decomposition: "<medial> 0628".
void AddPresentationForm(char16_t form, const std::string& decomposition, Entries& entries) {
    static const std::map<std::string, char16_t ArabicLetterVariant::*> slots = {
        {"<isolated>", &ArabicLetterVariant::Isolated},
        {"<initial>", &ArabicLetterVariant::Initial},
        {"<medial>", &ArabicLetterVariant::Medial},
        {"<final>", &ArabicLetterVariant::Final},
    };
    const Fields parts = Strings::Split(decomposition, ' ');
    if (parts.size() == 2 && slots.contains(parts[0])) {
        entries[CodeUnit(parts[1])].Forms.*slots.at(parts[0]) = form;
    }
}

void CompleteForms(ArabicLetterVariant& forms) {
    forms.Final = forms.Final ? forms.Final : forms.Isolated;
    forms.Initial = forms.Initial ? forms.Initial : forms.Isolated;
    forms.Medial = forms.Medial ? forms.Medial : forms.Final;
}

Entries ReadEntries(const Context& context) {
    Entries entries;
    for (const Fields& fields : Records(context.Read(CharactersFile))) {
        const char16_t code = CodeUnit(fields.at(0));
        entries[code].Type = ParseEnum<BidiType>(fields.at(4)).value();
        AddPresentationForm(code, fields.at(5), entries);
    }
    entries[LamAlefIsolated].Forms = {.Isolated = LamAlefIsolated, .Final = LamAlefFinal};

    for (const Fields& fields : Records(context.Read(BracketsFile))) {
        UnicodeData::Entry& entry = entries[CodeUnit(fields.at(0))];
        entry.MatchingBracket = CodeUnit(fields.at(1));
        entry.OpensBracket = Strings::Trim(fields.at(2)).starts_with('o');
    }
    return entries;
}

std::string Encode(const Entries& entries) {
    std::string bytes;
    for (auto [code, entry] : entries) {
        entry.CodeUnit = code;
        CompleteForms(entry.Forms);
        // Left-to-right is what a missing entry means, and most characters are.
        if (entry.Type != BidiType::L) {
            bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        }
    }
    return bytes;
}

void BakeUnicode(Context& context) {
    context.Job(
        "unicode",
        {CharactersFile, BracketsFile, "tools/bake/text/UnicodeStep.cpp", "src/lib/text/unicode/UnicodeData.h"},
        [&context](JobFiles& files) { files[std::string(UnicodeData::AssetName)] = Encode(ReadEntries(context)); });
}

const Step step(Phase::Generate, "unicode", BakeUnicode);

}  // namespace
}  // namespace Bake
