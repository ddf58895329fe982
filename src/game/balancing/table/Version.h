#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

/// A dotted version of two to four numbers, compared number by number. A missing part is lower than any present one,
/// so 1.4 comes before 1.4.0.
class Version {
public:
    constexpr Version(int majorPart, int minorPart, int build = Missing, int revision = Missing)
        : m_parts{majorPart, minorPart, build, revision} {}

    static std::optional<Version> TryParse(std::string_view text);
    /// Throws std::invalid_argument.
    static Version Parse(std::string_view text);

    /// The wire form: 1.2.3 is 1,002,003. A part that is missing or no number counts as 0.
    static int PackText(std::string_view text);
    static std::string UnpackText(int packed);

    std::string ToString() const;

    auto operator<=>(const Version&) const = default;

private:
    static constexpr int Missing = -1;

    std::array<int, 4> m_parts;
};
