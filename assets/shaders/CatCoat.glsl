// Bakes one cat's coat from its masks and colour ramps, into two targets at once: the colour, and a detail map whose
// red is how open the skin is to the light and whose green is how furry it is. coats.yaml says what the masks hold.
#include "FullScreen.glsl"

#ifdef FRAGMENT
layout(location = 1) out vec4 oDetail;

uniform mediump sampler2DArray _GradientMap;
uniform sampler2D _BaseMap;
uniform sampler2D _PrimaryMap;
uniform sampler2D _SecondaryMap;
uniform sampler2D _SkinMap;
uniform sampler2D _Detail;
uniform int _ColourLogic;

const int Tabby = 1;
const int Tortoiseshell = 2;

const vec3 White = vec3(1.0, 0.975, 0.95);
const vec3 Liner = vec3(0.13, 0.075, 0.11);

vec3 Ramp(float layer, float place) {
    return textureLod(_GradientMap, vec3(place, 0.5, layer), 0.0).rgb;
}

float Brightness(vec3 colour) {
    return dot(colour, vec3(0.3, 0.55, 0.15));
}

// Markings must show even when both genes give nearly the same colour: on pale fur they deepen, on dark fur they fade.
vec3 StandOut(vec3 marking, vec3 fur, float amount) {
    float alike = 1.0 - smoothstep(0.08, 0.3, distance(marking, fur));
    vec3 apart = Brightness(fur) > 0.38 ? marking * marking * vec3(0.8, 0.73, 0.7) : marking + 0.2;
    return mix(marking, apart, alike * amount);
}

void main() {
    float tone = textureLod(_BaseMap, vUv, 0.0).r;
    float primary = textureLod(_PrimaryMap, vUv, 0.0).r;
    float secondary = textureLod(_SecondaryMap, vUv, 0.0).r;
    vec3 skin = textureLod(_SkinMap, vUv, 0.0).rgb;
    vec2 detail = textureLod(_Detail, vUv, 0.0).rg;

#ifdef _PATTERN_MASK
    primary *= secondary;
    secondary = 0.0;
#endif

    vec3 fur = Ramp(0.0, tone);
    vec3 marking = Ramp(1.0, tone);
#ifdef _LOGIC_ON
    marking = StandOut(marking, fur, _ColourLogic == Tortoiseshell ? 0.7 : 1.0);
    // A tabby's front is its own fur grown pale; on the others it is white.
    vec3 pale = _ColourLogic == Tabby ? mix(fur, White, min(0.2 + Brightness(fur), 0.85)) : White;
    vec3 coat = mix(mix(fur, marking, primary), pale, secondary);
#else
    // White on cream may stay gentle, but the pattern's outline must still be there.
    vec3 coat = mix(fur, Brightness(marking) > 0.9 && Brightness(fur) < 0.93 ? marking : StandOut(marking, fur, 0.5), primary);
#endif
    coat += smoothstep(0.8, 1.0, tone) * smoothstep(0.5, 0.35, Brightness(coat)) * 0.1;
    coat *= 0.975 + 0.05 * detail.g;
    coat = mix(coat, Ramp(2.0, skin.g), skin.r);

    // A dark mouth would vanish in dark fur, so there it is drawn lighter. Only the eye liner is full strength.
    float lighten = smoothstep(0.42, 0.36, Brightness(coat)) * step(skin.b, 0.95);
    vec3 line = mix(Liner, vec3(0.68, 0.56, 0.6), lighten);
    oColour = vec4(mix(coat, line, skin.b), 1.0);
    oDetail = vec4(1.0 - detail.r, 1.0 - max(skin.r, skin.b), 0.0, 1.0);
}
#endif
