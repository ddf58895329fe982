// An eye: _MainTex holds the place on the colour ramp in red, the pupil in green and the highlights in blue. Eyes catch
// whatever light there is, so they are shaded only a little.
#include "Lighting.glsl"

varying vec2 vUv;
varying vec3 vLight;

#ifdef VERTEX
void main() {
    vec3 normal = normalize(mat3(uModel) * aNormal);
    vLight = mix(Encode(AmbientLight(normal) + KeyLight(normal, 1.0)), vec3(1.0), 0.6);
    vUv = aUv;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GradientRamp;

const vec3 Pupil = vec3(0.075, 0.05, 0.1);

void main() {
    vec3 eye = texture(_MainTex, vUv).rgb;
    vec3 iris = textureLod(_GradientRamp, vec2(eye.r, 0.5), 0.0).rgb;
    vec3 colour = mix(iris, Pupil + iris * eye.r * eye.r * 0.16, eye.g) * vLight;
    oColour = vec4(mix(colour, vec3(1.0), eye.b), 1.0);
}
#endif
