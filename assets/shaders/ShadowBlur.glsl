// Halves and softens the casters' picture into how much of each texel is covered, and from what mean depth.
#include "FullScreen.glsl"

#ifdef FRAGMENT
void main() {
    vec2 spacing = SourceTexel() * 2.0;
    vec2 sum = vec2(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float weight = (x == 0 ? 0.4 : 0.3) * (y == 0 ? 0.4 : 0.3);
            sum += Source(vUv + vec2(x, y) * spacing).xy * weight;
        }
    }
    // The rim stays clear, as it is stretched over everything outside the map.
    vec2 fromRim = min(vUv, 1.0 - vUv) / spacing;
    float cover = sum.x * clamp(min(fromRim.x, fromRim.y) * 0.25 - 0.25, 0.0, 1.0);
    // Depth is known a texel further out than cover, or the faintest part of a shadow would end in a hard line.
    for (int corner = 0; corner < 4; ++corner) {
        sum += Source(vUv + (vec2(corner & 1, corner >> 1) * 4.0 - 2.0) * spacing).xy * 0.001;
    }
    oColour = vec2(cover, sum.x > 0.0 ? sum.y / sum.x : 1.0).xyxy;
}
#endif
