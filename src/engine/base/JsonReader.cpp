/*
 * Reads JSON text in one pass by recursive descent, without exceptions for malformed input.
 * `NextToken` classifies what comes next and `ParseByToken` hands over to the method for that
 * kind, which goes on from the shared `m_position`. Containers call both again for their contents,
 * passing the depth along. Failure usually turns just the value at hand into null, but `Abandon`
 * moves to the end of the input, so that the open loops finish, and voids the whole document.
 */
#include "engine/base/Json.h"
#include "engine/base/Utf.h"

#include <double-conversion/string-to-double.h>
#include <array>
#include <charconv>
#include <cmath>

namespace {

/// A byte that UTF-8 never holds, so it can stand for the end of the input.
constexpr unsigned char EndMarker = 0xFF;

constexpr bool IsWhiteSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool IsDelimiter(unsigned char c) {
    return IsWhiteSpace(c) || c == '"' || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}';
}

constexpr bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Serves for one document: the position and the abandoned flag are not reset. It views the text
// without owning it, so the text must outlive the reader.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text) {}

    Json Read() {
        auto value = ParseByToken(NextToken(), 0);
        return m_abandoned ? Json() : std::move(value);
    }

private:
    enum class Token {
        None,
        CurlyOpen,
        CurlyClose,
        SquareOpen,
        SquareClose,
        Colon,
        Comma,
        String,
        Number,
        True,
        False,
        Null
    };

    unsigned char Peek(std::size_t ahead = 0) const {
        // Looking past the end is allowed and yields the marker, so callers can test several
        // characters ahead without checking bounds.
        return m_position + ahead < m_text.size() ? m_text[m_position + ahead] : EndMarker;
    }

    unsigned char Take() { return m_position < m_text.size() ? m_text[m_position++] : EndMarker; }

    /// Makes the whole document null, not just the value being read.
    void Abandon() {
        m_abandoned = true;
        m_position = m_text.size();
    }

    std::string_view WordAhead() const {
        auto end = m_position;
        while (end < m_text.size() && !IsDelimiter(m_text[end])) {
            ++end;
        }
        return m_text.substr(m_position, end - m_position);
    }

    // Consumes the token it reports, with two exceptions: a number is left whole for `ReadNumber`,
    // and of a string just the opening quote is taken, leaving `ParseString` at its first
    // character.
    Token NextToken() {
        while (IsWhiteSpace(Peek())) {
            ++m_position;
        }
        // A minus followed by a point is not taken as a number, so "-.5" is read as an unknown
        // word and gives null.
        if (IsDigit(Peek()) || (Peek() == '-' && Peek(1) != '.')) {
            return Token::Number;
        }
        switch (Take()) {
            case '{': return Token::CurlyOpen;
            case '}': return Token::CurlyClose;
            case '[': return Token::SquareOpen;
            case ']': return Token::SquareClose;
            case ':': return Token::Colon;
            case ',': return Token::Comma;
            case '"': return Token::String;
            case EndMarker: return Token::None;
            // The first letter goes back so that `ReadWord` sees the whole word. Delimiters were
            // dealt with above, so the word has at least one character and reading moves on.
            default: --m_position; return ReadWord();
        }
    }

    Token ReadWord() {
        const auto word = WordAhead();
        m_position += word.size();
        if (word == "false") {
            return Token::False;
        }
        if (word == "true") {
            return Token::True;
        }
        return word == "null" ? Token::Null : Token::None;
    }

    Json ParseByToken(Token token, int depth) {
        // Bounds the recursion, and with it the stack. An opening bracket at depth 255 is still
        // read, with 256 as its own depth, which is the last entry of `m_lastObjectSize`.
        if (depth >= Json::MaxDepth && (token == Token::CurlyOpen || token == Token::SquareOpen)) {
            Abandon();
            return {};
        }
        switch (token) {
            case Token::CurlyOpen: return ParseObject(depth + 1);
            case Token::SquareOpen: return ParseArray(depth + 1);
            case Token::String: return ParseString();
            case Token::Number: return ReadNumber();
            case Token::True: return true;
            case Token::False: return false;
            default: return {};
        }
    }

    Json ParseObject(int depth) {
        // Neighbouring objects are mostly rows of one table, so the last one's size is a good guess at this one's.
        constexpr std::size_t LargestGuess = 32;
        // Kept per depth, so that a nested object does not disturb the guess for the rows around
        // it.
        auto& expectedSize = m_lastObjectSize[depth];
        Json::Object object;
        object.Reserve(expectedSize);
        for (auto token = NextToken(); token != Token::CurlyClose; token = NextToken()) {
            if (token == Token::Comma) {
                continue;
            }
            // The end of the input or an unknown word. The members read so far are dropped with
            // the object.
            if (token == Token::None) {
                return {};
            }
            auto key = ParseString();
            if (NextToken() != Token::Colon) {
                return {};
            }
            // A repeated key takes the last value but keeps its first position, as `Set` does.
            object.Set(std::move(key), ParseByToken(NextToken(), depth));
        }
        // The cap keeps one huge object from making its neighbours reserve as much, and lets the
        // number fit in a byte. An object that fails midway leaves the old guess in place.
        expectedSize = static_cast<std::uint8_t>(std::min(object.Size(), LargestGuess));
        return object;
    }

    Json ParseArray(int depth) {
        Json::Array array;
        for (auto token = NextToken(); token != Token::SquareClose; token = NextToken()) {
            if (token == Token::None) {
                return {};
            }
            if (token == Token::Comma) {
                continue;
            }
            // Waiting for the first element spares empty arrays the allocation.
            if (array.empty()) {
                array.reserve(4);
            }
            array.push_back(ParseByToken(token, depth));
        }
        return array;
    }

    std::string_view TakePlainAscii() {
        const auto start = m_position;
        // The end marker is above 0x80, so this also stops at the end of the input. Control
        // characters such as raw line breaks pass as they are.
        while (Peek() < 0x80 && Peek() != '"' && Peek() != '\\') {
            ++m_position;
        }
        return m_text.substr(start, m_position - start);
    }

    // Expects the opening quote to be consumed already and takes the closing one. Runs of ASCII
    // are copied whole; the loop handles just the bytes between them, which are escapes and
    // multi-byte characters.
    std::string ParseString() {
        std::string text(TakePlainAscii());
        for (auto c = Take(); c != '"' && c != EndMarker; c = Take()) {
            if (c != '\\') {
                ReadMultiByte(c, text);
            } else if (!ReadEscape(text)) {
                break;
            }
            text += TakePlainAscii();
        }
        return text;
    }

    /// False when the string ends inside the escape.
    bool ReadEscape(std::string& text) {
        switch (const auto c = Take()) {
            case '"':
            case '/':
            case '\\': text += static_cast<char>(c); break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u': Utf::Append(text, ReadEscapedCodePoint()); break;
            case EndMarker: return false;
            // An unknown escape adds nothing: both the backslash and the character after it are
            // dropped.
            default: break;
        }
        return true;
    }

    char32_t ReadEscapedCodePoint() {
        const auto unit = HexUnitAt(m_position);
        if (!unit) {
            Abandon();
            return 0;
        }
        m_position += 4;
        if (Utf::IsHighSurrogate(*unit) && Peek() == '\\' && Peek(1) == 'u') {
            if (const auto low = HexUnitAt(m_position + 2); low && Utf::IsLowSurrogate(*low)) {
                // Past the backslash, the u and four digits of the second half.
                m_position += 6;
                return Utf::CombineSurrogates(*unit, *low);
            }
        }
        return *unit;
    }

    std::optional<char32_t> HexUnitAt(std::size_t position) const {
        // `substr` throws when the position lies beyond the end. Callers pass one that follows
        // characters already seen, so at worst it is the end itself and no digits are found.
        const auto digits = m_text.substr(position, 4);
        std::uint16_t unit = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        // Four digits must be read, so "12G4" fails at its third. Four hex digits can't overflow
        // the 16 bits.
        return result.ptr - digits.data() == 4 ? std::optional<char32_t>(unit) : std::nullopt;
    }

    /// Continuation bytes are not checked, and a stray one stands for the code point of its own value.
    void ReadMultiByte(unsigned char lead, std::string& text) {
        // The lead byte tells how many bytes follow: from 0xC0 one, from 0xE0 two, from 0xF0
        // three.
        const std::size_t following = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // A character cut off by the end of the input is dropped, which also ends the string.
        if (m_position + following > m_text.size()) {
            m_position = m_text.size();
            return;
        }
        // Keeps the payload bits of the lead byte: five, four or three for one, two or three
        // following bytes. For C3 A9 that is 3, and the next step makes it 3 * 64 + 0x29 = 0xE9,
        // an é.
        char32_t codePoint = following == 0 ? lead : lead & (0x3F >> following);
        for (std::size_t i = 0; i < following; ++i) {
            codePoint = (codePoint << 6) | (Take() & 0x3F);
        }
        Utf::Append(text, codePoint);
    }

    Json ReadNumber() {
        const auto start = m_position;
        const bool negative = Peek() == '-';
        m_position += negative ? 1 : 0;
        std::uint64_t magnitude = 0;
        while (IsDigit(Peek())) {
            magnitude = magnitude * 10 + (Take() - '0');
        }
        // False when nothing but the minus was read. `NextToken` saw a digit or a minus, so there
        // is a character to look back at.
        const bool hasDigits = IsDigit(m_text[m_position - 1]);
        // A fraction or an exponent means starting over from the sign as a real, since the digits
        // gathered so far may have wrapped.
        if (hasDigits && (Peek() == '.' || AtExponent())) {
            return ReadReal(start);
        }
        // Negating while unsigned is well defined and reaches the smallest integer too: for -5 it
        // gives 2^64 - 5, which the cast turns into -5.
        return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    }

    bool AtExponent() const {
        const std::size_t signLength = Peek(1) == '+' || Peek(1) == '-' ? 1 : 0;
        // An e counts just when a digit follows, with or without a sign: "2E-3" is a real, while
        // "2em" is the integer 2 followed by a word.
        return (Peek() == 'e' || Peek() == 'E') && IsDigit(Peek(1 + signLength));
    }

    double ReadReal(std::size_t start) {
        using Converter = double_conversion::StringToDoubleConverter;
        // Trailing junk has to be allowed because the converter is given the rest of the document
        // and reports how much of it belonged to the number.
        static const Converter converter(Converter::ALLOW_TRAILING_JUNK, 0.0, NAN, nullptr, nullptr);
        const auto available = static_cast<int>(std::min<std::size_t>(m_text.size() - start, INT32_MAX));
        int consumed = 0;
        const double value = converter.StringToDouble(m_text.data() + start, available, &consumed);
        // Never steps back before the digits that `ReadNumber` has already passed.
        m_position = std::max(m_position, start + consumed);
        return value;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
    bool m_abandoned = false;
    std::array<std::uint8_t, Json::MaxDepth + 1> m_lastObjectSize{};
};

}  // namespace

Json Json::Parse(std::string_view text) {
    return JsonReader(text).Read();
}
