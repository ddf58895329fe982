// What a lit shader needs. Light is added up in linear terms. Textures, colours and targets hold sRGB-encoded values,
// and encoding is close to a power, so a surface's final colour is simply `albedo * Encode(light)`.

uniform vec3 uCameraPosition;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uKeyDirection;  // Towards the light.
uniform vec3 uKeyColour;
// A column for each further light. A place is a direction with w = 0, or a position with w = 1 / range.
uniform mat4 uFillPlaces;
uniform mat4 uFillColours;
uniform int uFillCount;

vec3 Encode(vec3 light) {
    return pow(light, vec3(1.0 / 2.2));
}

// `wrap`, from 0 to 1, carries the light round to the far side, as fur and cloth do.
float Facing(vec3 normal, vec3 towardsLight, float wrap) {
    return max(dot(normal, towardsLight) + wrap, 0.0) / (1.0 + wrap);
}

vec3 AmbientLight(vec3 normal) {
    return mix(uGroundColour, uSkyColour, normal.y * 0.5 + 0.5);
}

// The only light that casts shadows.
vec3 KeyLight(vec3 normal, float wrap) {
    return uKeyColour * Facing(normal, uKeyDirection, wrap);
}

// Too slow for every pixel: call it in the vertex stage.
vec3 FillLights(vec3 position, vec3 normal, float wrap) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uFillCount; ++i) {
        vec4 place = uFillPlaces[i];
        vec3 towards = place.w > 0.0 ? place.xyz - position : place.xyz;
        float reach = max(1.0 - dot(towards, towards) * place.w * place.w, 0.0);
        light += uFillColours[i].rgb * reach * reach * Facing(normal, normalize(towards), wrap);
    }
    return light;
}

// The renderer defines SHADOWS for a surface that receives them. The vertex stage passes `ShadowPlace` on, and the
// fragment stage gets from `Shadow` how much of the key light is blocked.
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform sampler2D uShadowMap;  // Cover and depth of the rigid casters, then of the skinned ones.
uniform vec2 uShadowStrength;  // For each of the two.
uniform vec3 uShadowRamp;      // The offsets of the two, and how quickly a shadow deepens behind its caster.

vec3 ShadowPlace(vec3 worldPosition) {
    return (uShadowMatrix * vec4(worldPosition, 1.0)).xyz;
}

float Shadow(vec3 place) {
    vec4 casters = textureLod(uShadowMap, place.xy, 0.0);
    vec2 behind = clamp((place.z - casters.yw - uShadowRamp.xy) * uShadowRamp.z, 0.0, 1.0);
    vec2 blocked = casters.xz * behind * uShadowStrength;
    return max(blocked.x, blocked.y);
}
#else
vec3 ShadowPlace(vec3 worldPosition) {
    return vec3(0.0);
}

float Shadow(vec3 place) {
    return 0.0;
}
#endif
