/*
 * Turns the strings files, tables with a key column and one column for each language, into an
 * encoded string table for each language, and checks the texts. BakeStrings runs first: it passes
 * the files through one StringTables, which gathers the rows and then writes the tables and the
 * list of languages. CheckMarkupNames runs in a later phase, reads the same files again and looks
 * up the images, colours and styles that their tags name. It also compares the languages with the
 * manifest and the bundles, for which the list must already be written.
 */
#include "bake/text/StringsStep.h"

#include "engine/assets/Assets.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "lib/content/bundles/BundleBuildConfig.h"
#include "lib/text/images/AInlineImageSet.h"
#include "lib/text/layout/SmartTextParser.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "lib/text/localisation/Plurals.h"
#include "lib/ui/theme/CustomStylesList.h"
#include "lib/ui/theme/HtmlColour.h"

namespace Bake {
namespace {

using Ombrel::AssetBundles::BundleBuildConfig;
using Ombrel::Localisation::LocalisationAssetManifest;
using Ombrel::Localisation::LocalisationBaseManifest;
using Ombrel::Localisation::Definitions::StringTableData;

// One line of a strings file. Place is its file and line number, with which errors begin.
struct Row {
    std::string Place;
    std::vector<std::string> Cells;
};

/// Reads the cell at the start of `line` and removes it, but not the comma after it.
std::string TakeCell(std::string_view& line, const std::string& place) {
    // An unquoted cell runs to the next comma or to the end, and keeps any quotes within it.
    if (!line.starts_with('"')) {
        const std::string cell(line.substr(0, line.find(',')));
        line.remove_prefix(cell.size());
        return cell;
    }

    std::string cell;
    // Each pass takes a piece with its closing quote, which stands for a doubled one if another
    // piece follows. From "say ""hi""" the passes add say ", then hi ", then a last lone ", and
    // dropping the final quote leaves say "hi".
    while (line.starts_with('"')) {
        const size_t end = line.find('"', 1);
        if (end == std::string_view::npos) {
            throw ContentError(place + ": a quote is not closed; write a line break as \\n");
        }
        cell += line.substr(1, end);
        line.remove_prefix(end + 1);
    }
    if (!line.empty() && !line.starts_with(',')) {
        throw ContentError(place + ": a quote inside a quoted cell must be doubled");
    }
    cell.pop_back();
    return cell;
}

Row ReadRow(std::string_view line, std::string place) {
    Row row{std::move(place), {}};
    while (true) {
        row.Cells.push_back(Strings::Replace(TakeCell(line, row.Place), "\\n", "\n"));
        // The comma is removed only if there is one, so a comma at the end of the line gives one
        // more, empty cell: a, has two.
        if (line.empty()) {
            return row;
        }
        line.remove_prefix(1);
    }
}

std::vector<Row> ReadRows(const std::string& file, std::string_view text) {
    if (!Utf::IsValid(text)) {
        throw ContentError(file + ": is not UTF-8");
    }
    std::vector<Row> rows;
    int number = 0;
    for (const std::string& line : Strings::Split(text, '\n')) {
        // Counts blank lines and comments too, so that places match the lines of the file.
        ++number;
        if (!Strings::IsBlank(line) && !line.starts_with('#')) {
            // The carriage return of a Windows line ending has to go, or it would follow a closing
            // quote and make the row fail.
            rows.push_back(ReadRow(Strings::TrimEnd(line, "\r"), Format("{0}:{1}", file, number)));
        }
    }
    return rows;
}

/// The numbers of the placeholders: 0 and 1 in "{1:N0} of {0}".
std::set<char> Parameters(std::string_view text) {
    // A set, so a translation may reorder or repeat placeholders, but not drop or add one.
    std::set<char> numbers;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '{' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            numbers.insert(text[i + 1]);
        }
    }
    return numbers;
}

/// Spans that don't nest make the whole text draw with its tags showing.
bool HasBrokenMarkup(std::string_view text) {
    // StripTags takes out the tags that the parser understands, so a mark that is left belongs to
    // one it didn't.
    const std::string shown = Ombrel::UI::SmartTextParser::StripTags(text);
    constexpr std::string_view marks[] = {"</", "<b>", "<i>", "<c=", "<s=", "<cs=", "<img="};
    return std::ranges::any_of(marks, [&](std::string_view mark) { return Strings::Contains(shown, mark); });
}

/// French sets a space before ! ? : ; and %, which must be a no-break one: a plain space lets a line start with the
/// mark alone.
bool BreaksBeforeFrenchPunctuation(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // A no-break space is made of other bytes in UTF-8, so it never matches here.
        if (text[i] == ' ' && std::string_view("!?:;%").find(text[i + 1]) != std::string_view::npos) return true;
    }
    return false;
}

// Gathers the rows of all files before anything is written. One object serves the whole step, as
// both the header and the uniqueness of keys hold across files.
class StringTables {
public:
    explicit StringTables(Context& context) : m_context(context) {}

    void AddFile(const std::string& file) {
        const std::vector<Row> rows = ReadRows(file, m_context.Read(file));
        if (rows.empty()) {
            return;
        }
        CheckHeader(rows.front());
        for (const Row& row : std::span(rows).subspan(1)) {
            // Each row has its own Try, so a bad one doesn't cost the rows after it. A bad header
            // throws out of AddFile instead, and the whole file is left out.
            m_context.Try([&] { AddRow(row); });
        }
    }

    void Write() const {
        // Leaves out the first cell, 'key'. Without any strings file the header is empty, and
        // there is nothing to step over.
        const std::vector<std::string> languages(m_header.begin() + (m_header.empty() ? 0 : 1), m_header.end());
        m_context.Write(LocalisationBaseManifest::ResourcePath("BaseLocalisationManifest"),
                        Strings::Join(languages, "\n"));
        // A language gets its table with its first text, so one whose texts are all missing is
        // listed above but has no table here.
        for (const auto& [language, table] : m_tables) {
            const std::string bytes = table.Encode();
            m_context.Write(LocalisationBaseManifest::ResourcePath(StringTableData::AssetName(language)), bytes);
            // The same strings again, in the bundle that a new build of the content can replace.
            m_context.Write(LocalisationAssetManifest::AssetPath(language), bytes);
        }
    }

private:
    void CheckHeader(const Row& header) {
        if (header.Cells.size() < 2 || header.Cells[0] != "key" || (!m_header.empty() && header.Cells != m_header)) {
            throw ContentError(header.Place + ": every strings file must begin with 'key' and the same languages");
        }
        m_header = header.Cells;
    }

    void AddRow(const Row& row) {
        const std::string& key = row.Cells[0];
        // A failed emplace leaves the first place in the map, so the error can name both rows.
        if (const auto [first, added] = m_places.emplace(key, row.Place); !added) {
            throw ContentError(Format("{0}: '{1}' is already given at {2}", row.Place, key, first->second));
        }
        // An unquoted comma splits a text in two and shifts the later ones into the wrong
        // language. Too few cells are let through here, and AddTranslation reports each missing
        // text.
        if (row.Cells.size() > m_header.size()) {
            throw ContentError(
                Format("{0}: '{1}' has too many cells; quote a text that holds a comma", row.Place, key));
        }
        m_context.Declare("text key", key);
        for (size_t column = 1; column < m_header.size(); ++column) {
            AddTranslation(row, column);
        }
    }

    void AddTranslation(const Row& row, size_t column) {
        // Reports without throwing, so one text can show several problems at once and the other
        // languages are still checked.
        const auto fail = [&](std::string_view problem) {
            m_context.Error(
                Format("{0}: the {1} text of '{2}' {3}", row.Place, m_header[column], row.Cells[0], problem));
        };
        if (column >= row.Cells.size() || row.Cells[column].empty()) {
            return fail("is missing");
        }
        const std::string& text = row.Cells[column];
        // Column 1 is the language that the others are measured against: if it has {0} and {1}, a
        // text with only {0} fails.
        if (Parameters(text) != Parameters(row.Cells[1])) {
            fail("has other parameters than the " + m_header[1]);
        }
        if (HasBrokenMarkup(text)) {
            fail("has broken markup");
        }
        if (m_header[column] == "french" && BreaksBeforeFrenchPunctuation(text)) {
            fail("has a plain space before ! ? : ; or %, where a line may break: write a no-break space");
        }
        if (Ombrel::Localisation::LooksCounted(text) && !Ombrel::Localisation::ReadPluralForms(text)) {
            fail("has malformed counted forms: write form=text for each, with other last");
        }
        // Reached even after a failed check. Only a missing text is left out of the table.
        m_tables[m_header[column]].Strings.push_back({row.Cells[0], text});
    }

    Context& m_context;
    // The header of the first file that had a valid one, 'key' included, so a column has the same
    // index here and in a row.
    std::vector<std::string> m_header;
    // Where each key was first given.
    std::map<std::string, std::string> m_places;
    std::map<std::string, StringTableData> m_tables;
};

// Looks a tag's name up by the kind of tag. A colour may be an HTML colour or one from the master
// list, and kinds without a case of their own pass.
bool NamesSomethingKnown(Ombrel::UI::SmartTextParser::TagType type, const std::string& name) {
    using namespace Ombrel::UI;
    switch (type) {
        case SmartTextParser::TagType::Image:
            return Assets::Load<AInlineImageSet>("config/InlineImages")->GetByKey(name);
        case SmartTextParser::TagType::Color:
            return ParseHtmlColour(name) || MasterColourList::Instance()->HasColour(name);
        case SmartTextParser::TagType::CustomStyle: return CustomStylesList::Instance()->HasStyle(name);
        default: return true;
    }
}

void CheckMarkupNamesIn(std::string_view text, const std::string& place) {
    namespace Parser = Ombrel::UI::SmartTextParser;
    // The parser works on UTF-16, and a tag's AttributeStart is an index into these units, not
    // into the UTF-8 text.
    const std::u16string units = Utf::ToUtf16(text);
    std::vector<Parser::Tag> tags;
    Parser::Parse(units, tags);
    for (const Parser::Tag& tag : tags) {
        const std::string name = Utf::ToUtf8(Parser::GetAttributeValue(units, tag.AttributeStart));
        // A name such as that of <c={0}> is only known once the parameter is filled in, so it
        // can't be looked up here.
        const bool comesFromAParameter = name.find('{') != std::string::npos;
        if (tag.Mode != Parser::TagMode::Closing && !comesFromAParameter && !NamesSomethingKnown(tag.Type, name)) {
            // Ends the check of the row, as the Try in CheckMarkupNames goes round all its cells:
            // a second unknown name shows only once the first is put right.
            throw ContentError(Format("{0}: '{1}' is no inline image, colour or style", place, name));
        }
    }
}

/// The bundled strings are of no use unless the boot screen's manifest offers each language and its table lands in its
/// own bundle.
void CheckBundledStrings() {
    constexpr std::string_view manifestPath = "config/Localisation";
    const auto manifest = Assets::Load<LocalisationAssetManifest>(manifestPath);
    const std::vector<std::string> languages = LocalisationBaseManifest::LoadResource()->SupportedLanguages();
    // The order counts too: the manifest must list the languages as the columns of the strings
    // files do.
    if (manifest->SupportedLanguages() != languages) {
        throw ContentError(Format("{0}: supportedLanguages must be those of the strings files, {1}", manifestPath,
                                  Strings::Join(languages, ", ")));
    }
    const BundleBuildConfig* bundles = BundleBuildConfig::GetOrCreateSettings();
    for (const std::string& language : languages) {
        const std::string bundle = LocalisationAssetManifest::BundleName(language);
        // Asks for the bundle of the very path that StringTables::Write gives the language's
        // table.
        if (bundles->BundleOf(LocalisationAssetManifest::AssetPath(language)) != bundle) {
            throw ContentError(Format("{0}: the {1} strings need a bundle '{2}' with contents [{2}/]",
                                      BundleBuildConfig::RESOURCES_PATH, language, bundle));
        }
    }
}

// Nothing here reads these constants: constructing them is what hands the two functions to the
// bake.
const Step s_bake(Phase::Generate, "strings", BakeStrings);
const Step s_check(Phase::Check, "strings", CheckMarkupNames);

}  // namespace

void BakeStrings(Context& context) {
    StringTables tables(context);
    for (const std::string& file : context.Sources("assets/strings", ".csv")) {
        context.Try([&] { tables.AddFile(file); });
    }
    // Runs even if a file has failed, with the rows that were gathered.
    tables.Write();
}

void CheckMarkupNames(Context& context) {
    const std::vector<std::string> files = context.Sources("assets/strings", ".csv");
    if (!files.empty()) context.Try(CheckBundledStrings);
    for (const std::string& file : files) {
        for (const Row& row : ReadRows(file, context.Read(file))) {
            context.Try([&] {
                // Goes through every cell, so keys and the header are parsed for tags as well.
                for (const std::string& cell : row.Cells) CheckMarkupNamesIn(cell, row.Place);
            });
        }
    }
}

}  // namespace Bake
