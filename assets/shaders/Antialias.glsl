// Fast approximate antialiasing: finds the run of an edge from the brightness around a pixel, and blurs along it.
#include "FullScreen.glsl"

#ifdef FRAGMENT
float Brightness(vec4 colour) {
    return dot(colour.rgb, vec3(0.299, 0.587, 0.114));
}

#ifdef FAST
// Five unfiltered texels, where the full version filters eight: filtering is most of the cost on a software rasteriser.
void main() {
    ivec2 last = textureSize(_MainTex, 0) - 1;
    ivec2 here = ivec2(vUv * vec2(last + 1));
    ivec2 low = max(here - 1, 0), high = min(here + 1, last);
    vec4 left = texelFetch(_MainTex, ivec2(low.x, here.y), 0);
    vec4 right = texelFetch(_MainTex, ivec2(high.x, here.y), 0);
    vec4 below = texelFetch(_MainTex, ivec2(here.x, low.y), 0);
    vec4 above = texelFetch(_MainTex, ivec2(here.x, high.y), 0);
    vec2 slope = abs(vec2(Brightness(above - below), Brightness(right - left)));
    vec2 along = 0.28 * slope / (slope.x + slope.y + 0.05);

    oColour = texelFetch(_MainTex, here, 0) * (1.0 - 2.0 * (along.x + along.y));
    oColour += (left + right) * along.x + (below + above) * along.y;
}
#else
void main() {
    vec2 texel = SourceTexel();
    float lowerLeft = Brightness(Source(vUv + vec2(-0.5, -0.5) * texel));
    float lowerRight = Brightness(Source(vUv + vec2(0.5, -0.5) * texel));
    float upperLeft = Brightness(Source(vUv + vec2(-0.5, 0.5) * texel));
    float upperRight = Brightness(Source(vUv + vec2(0.5, 0.5) * texel));
    vec2 along = vec2(upperLeft + upperRight - lowerLeft - lowerRight, lowerLeft + upperLeft - lowerRight - upperRight);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.06), -3.0, 3.0) * texel;

    oColour = (Source(vUv - along / 4.0) + Source(vUv + along / 4.0)) / 2.0;
    vec4 wider = oColour / 2.0 + (Source(vUv - along * 0.75) + Source(vUv + along * 0.75)) / 4.0;
    float darkest = min(min(lowerLeft, lowerRight), min(upperLeft, upperRight));
    float brightest = max(max(lowerLeft, lowerRight), max(upperLeft, upperRight));
    if (Brightness(wider) >= darkest && Brightness(wider) <= brightest) oColour = wider;
}
#endif
#endif
