/*
 * Covers rude words in a sentence with a mask. It searches a copy in lower case with look-alike
 * characters turned into letters, marks the bytes that matched, and then builds the result from
 * the original, so whatever is not masked keeps its spelling.
 */
#include "server/backend/NameFilter.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Server {

namespace {

using namespace std::string_view_literals;

constexpr std::array RudeAnywhere = {"fuck"sv,    "shit"sv,  "bitch"sv,   "asshole"sv, "arsehole"sv, "bastard"sv,
                                     "bollock"sv, "whore"sv, "connard"sv, "salope"sv,  "putain"sv,   "wanker"sv};

// These also occur inside innocent words ("classic", "peacock", "scrapbook").
constexpr std::array RudeAlone = {"ass"sv,  "arse"sv, "cock"sv, "crap"sv, "cunt"sv, "damn"sv, "dick"sv,  "merde"sv,
                                  "nazi"sv, "piss"sv, "pute"sv, "slut"sv, "tits"sv, "twat"sv, "prick"sv, "wank"sv};

// The two strings pair up by position, so "Cr4p" becomes "crap". One byte always gives one byte,
// which lets a position in the copy serve for the original.
char AsPlainLetter(char character) {
    constexpr std::string_view LookAlikes = "013457@$";
    constexpr std::string_view Letters = "oieastas";
    if (const std::size_t index = LookAlikes.find(character); index != std::string_view::npos) {
        return Letters[index];
    }
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

bool IsLetterAt(std::string_view text, std::size_t index) {
    if (index >= text.size()) {
        return false;
    }
    // Bytes from 0x80 up belong to UTF-8 characters beyond ASCII, such as accented letters, and
    // count as letters.
    const auto byte = static_cast<unsigned char>(text[index]);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

}  // namespace

std::string MaskRudeWords(std::string_view sentence, std::string_view mask) {
    std::string plain(sentence);
    std::ranges::transform(plain, plain.begin(), AsPlainLetter);

    std::vector<bool> masked(sentence.size());
    const auto mark = [&](std::string_view word, bool onlyAlone) {
        for (std::size_t at = plain.find(word); at != std::string::npos; at = plain.find(word, at + 1)) {
            // The neighbours are looked up in the original, where a digit is no letter: "crap7" is
            // masked, "scrapbook" is not.
            const bool insideWord = (at > 0 && IsLetterAt(sentence, at - 1)) || IsLetterAt(sentence, at + word.size());
            // A number is not a word, however its digits look: new clubs are named after one.
            const bool isNumber = sentence.substr(at, word.size()).find_first_not_of("0123456789") == std::string::npos;
            // "455" reads as "ass" but stays, while "4ss" is masked.
            if (!isNumber && !(onlyAlone && insideWord)) {
                std::fill_n(masked.begin() + static_cast<std::ptrdiff_t>(at), word.size(), true);
            }
        }
    };
    for (const std::string_view word : RudeAnywhere) {
        mark(word, false);
    }
    for (const std::string_view word : RudeAlone) {
        mark(word, true);
    }

    std::string result;
    for (std::size_t index = 0; index < sentence.size(); ++index) {
        // The mask replaces each marked byte, not each word: with "*", "crap" becomes "****".
        result += masked[index] ? mask : sentence.substr(index, 1);
    }
    return result;
}

}  // namespace Server
