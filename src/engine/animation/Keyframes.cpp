/*
 * Reads authored values into keys sorted by time and interpolates between them. Each value is
 * widened to four numbers, whatever form it was written in.
 */
#include "engine/animation/Keyframes.h"

#include <algorithm>

#include "engine/assets/Values.h"

namespace {

bool IsBoolean(const DataNode& data) {
    return data.IsScalar() && (data.AsString() == "true" || data.AsString() == "false");
}

// Judged by the first character alone: "-0.5" is a number, "red" a colour.
bool IsColour(const DataNode& scalar) {
    return scalar.AsString().find_first_of("0123456789+-.") != 0;
}

Vec4 ReadValue(const DataNode& data) {
    // Tested before colours, as "true" starts with a letter and would pass for one.
    if (IsBoolean(data)) return Vec4(data.AsBool());
    if (data.IsScalar()) return IsColour(data) ? Values::ReadColour(data).ToVec() : data.AsVec4();
    if (data.Items().empty() || data.Items().size() > 4) data.Fail("expected from one to four numbers");
    // Numbers left out keep these defaults, so [1, 2] becomes (1, 2, 0, 1).
    Vec4 value(0, 0, 0, 1);
    for (int i = 0; const DataNode& item : data.Items()) value[i++] = item.AsFloat();
    return value;
}

// The key "0.25 OutBack" splits at its first space into the time and the ease; without a space the
// ease is Linear. `Step` and booleans jump, so no ease is looked up for them.
Keyframes::Key ReadKey(const DataNode& data) {
    const size_t space = data.Key().find(' ');
    Keyframes::Key key{DataNode(data.Key().substr(0, space)).At(data).AsFloat(), ReadValue(data)};
    const std::string easeName = space == std::string::npos ? "Linear" : data.Key().substr(space + 1);
    key.jumps = IsBoolean(data) || easeName == "Step";
    if (!key.jumps) {
        const auto ease = ParseEnum<Ease>(easeName);
        if (!ease) data.Fail("there is no ease '" + easeName + "'");
        key.ease = *ease;
    }
    return key;
}

}  // namespace

Keyframes Keyframes::FromData(const DataNode& data) {
    Keyframes keys;
    if (data.IsMap()) {
        for (const DataNode& key : data.Items()) keys.Add(ReadKey(key));
    } else {
        keys.Add({0, ReadValue(data)});
    }
    return keys;
}

void Keyframes::Add(const Key& key) {
    // Keeps the order that Sample searches by. Of two keys at the same time, the one added later
    // takes over from that time on.
    m_keys.insert(std::ranges::upper_bound(m_keys, key.time, {}, &Key::time), key);
}

Vec4 Keyframes::Sample(float time) const {
    if (m_keys.empty()) return Vec4(0);
    // The first key strictly later than the time, so the division below never has a zero span. At
    // 0.05 between 0 at time 0 and 8 at time 0.1, a linear ease gives 4.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->value;
    const Key& previous = *std::prev(next);
    if (next == m_keys.end() || next->jumps) return previous.value;
    const float progress = (time - previous.time) / (next->time - previous.time);
    return previous.value + (next->value - previous.value) * Evaluate(next->ease, progress);
}
