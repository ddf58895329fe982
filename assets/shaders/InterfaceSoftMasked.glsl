// Stands in for the canvas's own shader under a soft mask.
#pragma tag SoftMaskMaterial Auto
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
    oColour = texture(_MainTex, vUv) * vColour;
    oColour.a *= SoftMask();
}
#endif
