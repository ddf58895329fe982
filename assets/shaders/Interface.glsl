// Canvas graphics: a texture times the vertex colour. ALPHA_CLIP keeps clear pixels out of the stencil. Under a soft
// mask its stand-in, which is this shader with the mask's keywords, fades it.
#include "SoftMask.glsl"

varying vec2 vUv;
varying vec4 vColour;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColour = aColour;
    PassSoftMask(aPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
    vec4 texel = texture(_MainTex, vUv);
#ifdef ALPHA_CLIP
    if (texel.a < 0.5) discard;
#endif
    oColour = texel * vColour;
    oColour.a *= SoftMask();
}
#endif
