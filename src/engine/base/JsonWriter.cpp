/*
 * Turns a JSON value into text by visiting its variant and appending to one string, recursing
 * through arrays and objects. `AppendJsonText` does the quoting and escaping for both keys and
 * text values, and other writers can call it directly. Line breaks and indentation go through two
 * helpers that do nothing in compact style, so both styles share the same path.
 */
#include "engine/base/Json.h"
#include "engine/base/JsonText.h"
#include "engine/base/Utf.h"

#include <double-conversion/double-to-string.h>
#include <fmt/format.h>

namespace {

void AppendCharacter(std::string& out, char32_t c, JsonStyle style) {
    switch (c) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\f': out += "\\f"; return;
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: break;
    }
    if (!style.escapeNonAscii || (c >= ' ' && c <= '~')) {
        Utf::Append(out, c);
        return;
    }
    std::u16string units;
    Utf::Append(units, c);
    for (const unsigned unit : units) {
        out += fmt::format("\\u{:04x}", unit);
    }
}

bool IsPlain(char c) {
    // Bytes of multi-byte characters fail this whether char is signed, where they are negative, or
    // unsigned, where they lie above '~'.
    return c >= ' ' && c <= '~' && c != '"' && c != '\\';
}

}  // namespace

// `text` must not point into `out`, since growing `out` may move its contents. Runs of plain
// characters alternate with single ones that need care, until the text is used up.
void AppendJsonText(std::string& out, std::string_view text, JsonStyle style) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    for (std::size_t position = 0; position < text.size();) {
        // Printable ASCII goes as it is, a run at a time, since a text may be long.
        const std::size_t start = position;
        while (position < text.size() && IsPlain(text[position])) ++position;
        out.append(text.substr(start, position - start));
        if (position == text.size()) break;
        // A record kept as text inside another is mostly quotes: those go without decoding.
        if (const char c = text[position]; c == '"' || c == '\\') {
            out += '\\';
            out += c;
            ++position;
        } else {
            // The loop relies on `Utf::Next` to move `position` past the character it decodes.
            AppendCharacter(out, Utf::Next(text, position), style);
        }
    }
    out += '"';
}

class JsonWriter {
public:
    explicit JsonWriter(JsonStyle style) : m_style(style) {}

    // Callable on a temporary or moved writer alone, because it gives its output away and leaves
    // nothing to go on with.
    std::string Serialise(const Json& value) && {
        WriteValue(value);
        return std::move(m_out);
    }

private:
    void WriteValue(const Json& value) {
        // Overload resolution picks the `Write` for the type held, so a new alternative in the
        // variant needs an overload here.
        std::visit([this](const auto& held) { Write(held); }, value.m_value);
    }

    void Write(std::monostate) { m_out += "null"; }
    void Write(bool value) { m_out += value ? "true" : "false"; }
    void Write(std::int64_t value) { m_out += fmt::format_int(value).c_str(); }
    void Write(std::uint64_t value) { m_out += fmt::format_int(value).c_str(); }

    template <std::floating_point T>
    void Write(T value) {
        using Converter = double_conversion::DoubleToStringConverter;
        // Numbers with a decimal exponent from -4 to 14 are written out, others in scientific
        // form: 0.0001 stays so, 1e15 becomes 1E+15. Negative zero is written as 0, and 3.0 as 3.
        static const Converter converter(Converter::EMIT_POSITIVE_EXPONENT_SIGN | Converter::UNIQUE_ZERO, "Infinity",
                                         "NaN", 'E', -4, 15, 0, 0);
        char buffer[40];
        double_conversion::StringBuilder builder(buffer, sizeof buffer);
        if constexpr (std::same_as<T, float>) {
            // The shortest digits that identify the float. Widened to double, 0.1f would come out
            // as 0.10000000149011612.
            converter.ToShortestSingle(value, &builder);
        } else {
            converter.ToShortest(value, &builder);
        }
        m_out += builder.Finalize();
    }

    void Write(const std::string& text) { AppendJsonText(m_out, text, m_style); }
    // Goes in unchanged, so neither the indentation nor the escaping asked for applies to it.
    void Write(const JsonWritten& written) { m_out += written.Text(); }

    void Write(const Json::Array& array) {
        // In formatted style an array's bracket starts a line of its own, even after a key,
        // whereas an object's brace stays on the current line.
        NewLine();
        Indent();
        WriteItems('[', array, ']', [this](const Json& element) { WriteValue(element); });
    }

    void Write(const Json::Object& object) {
        WriteItems('{', object, '}', [this](const Json::Object::Member& member) {
            Write(member.first);
            m_out += m_style.formatted ? ": " : ":";
            WriteValue(member.second);
        });
    }

    void WriteItems(char open, const auto& items, char close, auto writeItem) {
        m_out += open;
        NewLine();
        ++m_depth;
        bool first = true;
        for (const auto& item : items) {
            // Puts the comma before each item but the first, so none trails after the last.
            if (!std::exchange(first, false)) {
                m_out += ',';
                NewLine();
            }
            Indent();
            writeItem(item);
        }
        --m_depth;
        NewLine();
        Indent();
        m_out += close;
    }

    void NewLine() {
        if (m_style.formatted) {
            m_out += '\n';
        }
    }

    void Indent() {
        if (m_style.formatted) {
            m_out.append(m_depth, '\t');
        }
    }

    JsonStyle m_style;
    std::string m_out;
    std::size_t m_depth = 0;
};

std::string Json::Dump(JsonStyle style) const {
    return JsonWriter(style).Serialise(*this);
}
