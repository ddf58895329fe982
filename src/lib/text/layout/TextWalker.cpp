#include "lib/text/layout/TextWalker.h"

#include <algorithm>
#include <limits>

namespace Ombrel::UI {
namespace {

/// Characters side by side: a line, or the word that may yet join it.
struct CharacterRun {
    std::vector<CharData> Characters;
    float Width = 0;
    float Height = 0;

    CharacterRun() { Characters.reserve(64); }

    bool Empty() const { return Characters.empty(); }

    void Add(const CharData& character) {
        Characters.push_back(character);
        Width += character.Advance;
        Height = std::max(Height, character.Height);
    }

    void Add(std::span<const CharData> characters) {
        for (const CharData& character : characters) {
            Add(character);
        }
    }

    CharData TakeLast() {
        const CharData last = Characters.back();
        Characters.pop_back();
        Width -= last.Advance;
        return last;
    }

    void Clear() {
        Characters.clear();
        Width = Height = 0;
    }
};

/// What both walkers share: the stream, the line being filled, and handing it over.
class Walk {
protected:
    Walk(const TextSource& source, int baseFontSize, const ProcessLineDelegate& processLine)
        : m_stream(source, baseFontSize), m_processLine(processLine) {}

    void ReportLine(int end, bool wasCut = false) {
        const float height = m_line.Height > 0 ? m_line.Height : m_stream.LineHeight();
        Report({m_line.Characters, end, m_line.Width, height, wasCut});
        m_line.Clear();
    }

    void Report(const TextLine& line) { m_stopped = m_stopped || !m_processLine(line); }

    CharacterStream m_stream;
    CharacterRun m_line;
    bool m_stopped = false;

private:
    const ProcessLineDelegate& m_processLine;
};

class ParagraphWalk : Walk {
public:
    ParagraphWalk(const TextSource& source, int baseFontSize, LayoutMode layoutMode,
                  const ProcessLineDelegate& processLine)
        : Walk(source, baseFontSize, processLine), m_width(source.Settings.generationExtents.x) {
        const HorizontalWrapMode overflow = source.Settings.horizontalOverflow;
        m_cuts = layoutMode == LayoutMode::Rendering &&
                 (overflow == HorizontalWrapMode::Clip || overflow == HorizontalWrapMode::Ellipsis);
        if (overflow == HorizontalWrapMode::Ellipsis) {
            m_ellipsis = m_stream.Measure({.Character = u'…'});
        }
    }

    void Run() {
        while (const auto token = m_stopped ? std::nullopt : m_stream.GetNextChar()) {
            const auto character = m_stream.Measure(*token);
            if (token->Character == u'\n') {
                ReportLine(m_stream.Position());
            } else if (character && m_cuts && Exceeds(m_line.Width + character->Advance, m_width)) {
                ReportLine(CutLine(token->Position), true);
                m_stopped = m_stopped || !m_stream.FastForwardToNewLineChar();
            } else if (character) {
                m_line.Add(*character);
            }
        }
        ReportLine(m_stream.Position());
    }

private:
    /// Ends the line before `cut`, and returns where it ends once there is room for the ellipsis.
    int CutLine(int cut) {
        if (!m_ellipsis) {
            return cut;
        }
        while (!m_line.Empty() && Exceeds(m_line.Width + m_ellipsis->Advance, m_width)) {
            cut = m_line.TakeLast().Position;
        }
        // It stands in for the first character dropped, and so runs in that character's direction.
        m_ellipsis->Position = cut;
        m_line.Add(*m_ellipsis);
        return cut + 1;
    }

    float m_width;
    bool m_cuts = false;
    std::optional<CharData> m_ellipsis;
};

class WordWrapWalk : Walk {
public:
    WordWrapWalk(const TextSource& source, int baseFontSize, float width, LayoutMode layoutMode,
                 const ProcessLineDelegate& processLine)
        : Walk(source, baseFontSize, processLine), m_width(width), m_layoutMode(layoutMode) {}

    void Run() {
        while (const auto token = m_stopped ? std::nullopt : m_stream.GetNextChar()) {
            if (IsBreak(token->Character)) {
                PlaceWord();
                m_break = token->Position;
            }
            if (token->Character == u'\n') {
                ReportLine(m_stream.Position());
            } else if (const auto character = m_stream.Measure(*token)) {
                AddToWord(*character);
            }
        }
        PlaceWord();
        ReportLine(m_stream.Position());
    }

private:
    static bool IsBreak(char16_t c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\u200B'; }

    /// Puts the word on this line if it fits, and otherwise on the next, without the space before it.
    void PlaceWord() {
        const bool wraps = !m_line.Empty() && !m_word.Empty() && Exceeds(m_line.Width + m_word.Width, m_width);
        if (wraps) {
            ReportLine(m_break);
        }
        MoveWordToLine(wraps);
    }

    void MoveWordToLine(bool startsLine) {
        const bool dropsBreak = startsLine && IsBreak(m_word.Characters.front().Character);
        m_line.Add(std::span(m_word.Characters).subspan(dropsBreak ? 1 : 0));
        m_word.Clear();
    }

    void AddToWord(const CharData& character) {
        if (!m_word.Empty() && Exceeds(m_word.Width + character.Advance, m_width)) {
            BreakWordBefore(character);
        }
        m_word.Add(character);
    }

    /// The word would not fit even on a line of its own: what there is of it fills one, and the rest starts the next.
    void BreakWordBefore(const CharData& character) {
        const bool wraps = m_line.Width > 0;
        if (wraps) {
            ReportLine(m_break);
        }
        MoveWordToLine(wraps);
        m_break = character.Position;
        if (m_line.Empty()) {
            return;
        }

        if (m_layoutMode == LayoutMode::BestFit && UnicodeData::IsWordSpacingCharacter(character.Character)) {
            Report({.Characters = {}, .Height = std::numeric_limits<float>::infinity()});
            m_stopped = true;
            return;
        }
        // Such punctuation may not begin a line, so it takes the ideograph before it along.
        if (UnicodeData::IsCJKPunctuation(character.Character) && m_line.Characters.size() > 1 &&
            !UnicodeData::IsWordSpacingCharacter(m_line.Characters.back().Character)) {
            m_word.Add(m_line.TakeLast());
            m_break = m_word.Characters.front().Position;
        }
        ReportLine(m_break);
    }

    float m_width;
    LayoutMode m_layoutMode;
    CharacterRun m_word;  ///< Begins with the break character before it, when that has a glyph.
    int m_break = 0;
};

}  // namespace

void TextWalker(const TextSource& source, int baseFontSize, LayoutMode layoutMode,
                const ProcessLineDelegate& processLine) {
    if (source.Settings.font) {
        ParagraphWalk(source, baseFontSize, layoutMode, processLine).Run();
    }
}

void TextWalkerWordWrap(const TextSource& source, int baseFontSize, float width, LayoutMode layoutMode,
                        const ProcessLineDelegate& processLine) {
    if (source.Settings.font) {
        WordWrapWalk(source, baseFontSize, width, layoutMode, processLine).Run();
    }
}

}  // namespace Ombrel::UI
