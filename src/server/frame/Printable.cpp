#include "server/frame/Printable.h"

#include "engine/base/Utf.h"

#include <algorithm>
#include <span>

namespace Server {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Spaces of every width, and the characters that take up no room: joiners, marks, fillers, selectors and tags.
constexpr Range Invisible[] = {
    {0x0020, 0x0020}, {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160},
    {0x1680, 0x1680}, {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x202F, 0x202F}, {0x205F, 0x2064},
    {0x206A, 0x206F}, {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0}, {0x1D173, 0x1D17A}, {0xE0000, 0xE007F}, {0xE0100, 0xE01EF},
};

// What changes how the text around it reads, or breaks it apart.
constexpr Range Forbidden[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x2028, 0x202E}, {0x2066, 0x2069}, {0xFDD0, 0xFDEF}, {0xFFF9, 0xFFFB},
};

bool IsIn(char32_t codePoint, std::span<const Range> ranges) {
    return std::ranges::any_of(
        ranges, [codePoint](Range range) { return codePoint >= range.first && codePoint <= range.last; });
}

bool IsNonCharacter(char32_t codePoint) {
    return (codePoint & 0xFFFE) == 0xFFFE;
}

}  // namespace

bool IsPrintableName(std::string_view name) {
    if (!Utf::IsValid(name)) return false;
    bool showsSomething = false;
    for (const char32_t codePoint : Utf::ToUtf32(name)) {
        if (IsIn(codePoint, Forbidden) || IsNonCharacter(codePoint)) return false;
        showsSomething |= !IsIn(codePoint, Invisible);
    }
    return showsSomething;
}

}  // namespace Server
