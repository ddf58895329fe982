// Fast approximate antialiasing: finds the run of an edge from the brightness around a pixel, and blurs along it.
#include "FullScreen.glsl"

#ifdef FRAGMENT
float Brightness(vec4 colour) {
    return dot(colour.rgb, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec2 texel = SourceTexel();
    float lowerLeft = Brightness(Source(vUv + vec2(-0.5, -0.5) * texel));
    float lowerRight = Brightness(Source(vUv + vec2(0.5, -0.5) * texel));
    float upperLeft = Brightness(Source(vUv + vec2(-0.5, 0.5) * texel));
    float upperRight = Brightness(Source(vUv + vec2(0.5, 0.5) * texel));
    vec2 along = vec2(upperLeft + upperRight - lowerLeft - lowerRight, lowerLeft + upperLeft - lowerRight - upperRight);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.06), -3.0, 3.0) * texel;

    oColour = (Source(vUv - along / 4.0) + Source(vUv + along / 4.0)) / 2.0;
#ifndef FAST
    vec4 wider = oColour / 2.0 + (Source(vUv - along * 0.75) + Source(vUv + along * 0.75)) / 4.0;
    float darkest = min(min(lowerLeft, lowerRight), min(upperLeft, upperRight));
    float brightest = max(max(lowerLeft, lowerRight), max(upperLeft, upperRight));
    if (Brightness(wider) >= darkest && Brightness(wider) <= brightest) oColour = wider;
#endif
}
#endif
