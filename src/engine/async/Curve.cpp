/*
 * Builds curves from authored data and evaluates them. A scalar becomes an ease or a constant,
 * while a list becomes keys with slopes that are either given or worked out from the neighbours.
 * Evaluation relies on the key times rising strictly, which is checked during reading.
 */
#include "engine/async/Curve.h"

#include <algorithm>

#include "engine/assets/DataNode.h"

namespace {

/// Flat at a peak or a trough, so that the curve never overshoots a key.
float SmoothSlope(const std::vector<Curve::Key>& keys, size_t index) {
    const auto slope = [&](size_t from) {
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].time - keys[from].time);
    };
    if (keys.size() < 2) return 0;
    if (index == 0) return slope(0);
    if (index + 1 == keys.size()) return slope(index - 1);
    const float before = slope(index - 1), after = slope(index);
    // The harmonic mean leans towards the gentler side: slopes 1 and 3 give 1.5, not 2. Testing
    // the product also keeps the divisor from being 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve Curve::FromData(const DataNode& node) {
    if (node.IsScalar()) {
        const auto ease = ParseEnum<Ease>(node.AsString());
        return ease ? Curve(*ease) : Curve({Key{0, node.AsFloat()}});
    }
    std::vector<Key> keys;
    for (const auto& item : node.Items()) {
        const Vec4 key = item.Items().size() == 4 ? item.AsVec4() : Vec4(item.AsVec2(), 0, 0);
        // Equal times would make a span of 0, by which both the slopes and Evaluate divide.
        if (!keys.empty() && key.x <= keys.back().time) item.Fail("a curve's times must rise");
        keys.push_back({key.x, key.y, key.z, key.w});
    }
    // Needs a second pass, since a key's slope depends on the key after it.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (node.Items()[i].Items().size() == 2) keys[i].inSlope = keys[i].outSlope = SmoothSlope(keys, i);
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (m_ease) return ::Evaluate(*m_ease, time);
    if (m_keys.empty()) return 0;
    // Finds the first key later than the time, so a time exactly on a key starts the segment after
    // it.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->value;
    const Key& previous = *(next - 1);
    if (next == m_keys.end()) return previous.value;

    const float span = next->time - previous.time;
    const float t = (time - previous.time) / span, u = 1 - t;
    // Cubic Hermite interpolation; with both slopes 0, t = 0.5 gives the mean of the two values.
    return u * u * ((1 + 2 * t) * previous.value + t * span * previous.outSlope) +
           t * t * ((1 + 2 * u) * next->value - u * span * next->inSlope);
}
