// A text that is being revealed or hidden. aUv2.x is the character's share of the way through the text; aNormal leads
// from the glyph's centre to this corner when it scales, and is one canvas unit upwards when it slides.
#pragma tag SoftMaskMaterial Manual
#include "SoftMask.glsl"

varying vec2 vUv;
varying vec4 vColour;

#ifdef VERTEX
uniform vec4 _fadeRange;
uniform float _fadeInScale;
uniform float _fadeOutScale;
uniform float _slideGap;

void main() {
    float toCome = clamp((aUv2.x - _fadeRange.z) * _fadeRange.w, 0.0, 1.0);
    float gone = 1.0 - clamp((aUv2.x - _fadeRange.x) * _fadeRange.y, 0.0, 1.0);
    float reach = toCome * toCome * (_fadeInScale - _slideGap) + gone * gone * (_fadeOutScale + _slideGap);
    vec3 position = aPosition + aNormal * reach;

    vUv = aUv;
    vColour = vec4(aColour.rgb, aColour.a * (1.0 - toCome) * (1.0 - gone));
    PassSoftMask(position);
    gl_Position = uViewProjection * vec4(position, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
    oColour = texture(_MainTex, vUv) * vColour;
    oColour.a *= SoftMask();
}
#endif
