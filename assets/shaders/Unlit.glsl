// A texture times the vertex colour times a tint, untouched by lights.
varying vec2 vUv;
varying vec4 vColour;

#ifdef VERTEX
uniform vec4 _Colour;
#pragma default _Colour 1 1 1 1

void main() {
    vUv = aUv;
    vColour = aColour * _Colour;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
    oColour = texture(_MainTex, vUv) * vColour;
}
#endif
