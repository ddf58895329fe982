// Fur: a warm wrapped key, sky and floor light, the baked detail map, and a faint rim that keeps a dark cat readable.
#include "Lighting.glsl"

varying vec3 vSunlit;
varying vec3 vShaded;
varying vec3 vShadowPlace;
varying vec3 vUvAndRim;

#ifdef VERTEX
// An optional ramp through the world, along which cats come out of the dark.
uniform vec3 _GradientRampStartPos;
uniform vec3 _GradientRampDirection;

const float Wrap = 0.55;
// Light that has been through fur comes out warm.
const vec3 Scattered = vec3(0.085, 0.035, 0.025);

float WorldRamp(vec3 position) {
    float span = dot(_GradientRampDirection, _GradientRampDirection);
    float along = span > 0.0 ? dot(position - _GradientRampStartPos, _GradientRampDirection) / span : 1.0;
    return mix(0.8, 1.0, clamp(along, 0.0, 1.0));
}

void main() {
    vec4 position = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(uModel) * aNormal);

    // Skin that faces down is close to whatever the cat rests on.
    float contact = (1.0 + 0.2 * min(normal.y, 0.0)) * WorldRamp(position.xyz);
    vec3 ambient = (AmbientLight(normal) + FillLights(position.xyz, normal, Wrap)) * contact;
    ambient += Scattered * uKeyColour * (1.0 - Facing(normal, uKeyDirection, Wrap));
    vSunlit = Encode(ambient + KeyLight(normal, Wrap) * contact);
    vShaded = Encode(ambient + KeyLight(normal, Wrap) * contact * 0.35);

    vec3 towardsCamera = normalize(uCameraPosition - position.xyz);
    float grazing = 1.0 - max(dot(normal, towardsCamera), 0.0);
    float sheen = pow(max(dot(normal, normalize(towardsCamera + uKeyDirection)), 0.0), 6.0);
    vUvAndRim = vec3(aUv, grazing * grazing * (0.2 + 0.14 * normal.y) + sheen * 0.075);
    vShadowPlace = ShadowPlace(position.xyz + normal * 0.3);
    gl_Position = uViewProjection * position;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _DetailTex;

const vec3 InCreases = vec3(0.62, 0.52, 0.56);

void main() {
    vec3 albedo = texture(_MainTex, vUvAndRim.xy).rgb;
    vec2 detail = texture(_DetailTex, vUvAndRim.xy).rg;
    vec3 light = mix(vSunlit, vShaded, Shadow(vShadowPlace)) * mix(InCreases, vec3(1.0), detail.r);
    vec3 lit = albedo * light;
    oColour = vec4(lit + (1.0 - lit) * light * vUvAndRim.z * detail.g, 1.0);
}
#endif
