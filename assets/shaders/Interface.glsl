// Canvas graphics: a texture times the vertex colour. ALPHA_CLIP keeps clear pixels out of the stencil.
varying vec2 vUv;
varying vec4 vColour;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColour = aColour;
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
}
#endif
