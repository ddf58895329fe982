/*
 * Writes and reads vectors as text through one pair of templates for all sizes. The public
 * functions only fix the size and, for reading, the log message, whose {0} receives the text.
 */
#include "game/model/photos/VectorExtensions.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/app/LogID.h"

namespace VectorExtensions {

namespace {

template <int N>
std::string PackAll(const glm::vec<N, float>& value) {
    std::string text;
    for (int i = 0; i < N; ++i) {
        if (i > 0) text += ':';
        // 1.23456 is written as "1.235", and 2 as "2" without a point.
        text += FormatValue(value[i], "0.###");
    }
    return text;
}

template <int N>
std::optional<glm::vec<N, float>> UnpackAll(std::string_view text, std::string_view lengthError) {
    const std::vector<std::string> parts = Strings::Split(text, ':');
    // Read as a Vec2, "1:2:3" is logged and gives (1, 2); read as a Vec3, "1:2" is logged and
    // gives none.
    if (static_cast<int>(parts.size()) != N) Log::Error(LogID::DATA, lengthError, text);
    if (static_cast<int>(parts.size()) < N) return std::nullopt;

    glm::vec<N, float> value{};
    for (int i = 0; i < N; ++i) {
        const std::optional<float> part = Strings::ParseFloat(parts[i]);
        // One bad component refuses the whole vector. Infinity and NaN count as bad, so callers
        // get finite numbers only.
        if (!part || !std::isfinite(*part)) return std::nullopt;
        value[i] = *part;
    }
    return value;
}

}  // namespace

std::string Pack(Vec2 value) {
    return PackAll(value);
}

std::string Pack(Vec3 value) {
    return PackAll(value);
}

std::string Pack(Vec4 value) {
    return PackAll(value);
}

std::optional<Vec2> UnpackVec2(std::string_view text) {
    return UnpackAll<2>(text, "Unable to unpack {0} into a Vector2");
}

std::optional<Vec3> UnpackVec3(std::string_view text) {
    return UnpackAll<3>(text, "Unable to unpack {0} into a Vector3");
}

std::optional<Vec4> UnpackVec4(std::string_view text) {
    return UnpackAll<4>(text, "Unable to unpack {0} into a Vector4");
}

}  // namespace VectorExtensions
