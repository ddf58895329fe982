// Rooms and furniture: vertex colour times a tint, times a texture with the keyword TEXTURED, times a second one on the
// second UV set with LIGHT_MAP. All lighting is worked out per vertex, once in the sun and once in the shade, so that a
// pixel only has to choose between the two.
#include "Lighting.glsl"

varying vec4 vSunlit;
varying vec3 vShaded;
varying vec3 vShadowPlace;
varying vec2 vUv;
varying vec2 vUv2;

#ifdef VERTEX
uniform vec4 _Colour;
uniform vec3 _Emission;
uniform float _Wrap;
#pragma default _Colour 1 1 1 1
#pragma default _Wrap 0.4

// Shadows take some of the ambient light too, which is what seats a thing on the floor.
const float AmbientInShade = 0.7;

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(uModel) * aNormal);
    vec4 albedo = aColour * _Colour;
    vec3 ambient = AmbientLight(normal) + FillLights(position.xyz, normal, _Wrap);
    vSunlit = vec4(albedo.rgb * Encode(ambient + KeyLight(normal, _Wrap)) + _Emission, albedo.a);
    vShaded = albedo.rgb * Encode(ambient * AmbientInShade) + _Emission;
    vShadowPlace = ShadowPlace(position.xyz + normal * 0.2);
    vUv = aUv;
    vUv2 = aUv2;
    gl_Position = uViewProjection * position;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _LightMap;
uniform vec4 _OutlineTint;

void main() {
    oColour = vSunlit;
#ifdef SHADOWS
    oColour.rgb = mix(vSunlit.rgb, vShaded, Shadow(vShadowPlace));
#endif
#ifdef TEXTURED
    oColour *= texture(_MainTex, vUv);
#endif
#ifdef LIGHT_MAP
    oColour.rgb *= texture(_LightMap, vUv2).rgb;
#endif
#ifdef TINTED
    oColour.rgb = mix(oColour.rgb, _OutlineTint.rgb, _OutlineTint.a);
#endif
}
#endif
