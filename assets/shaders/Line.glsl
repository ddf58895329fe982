// A line with soft sides. U runs along it from 0 to 1, and _Cutoff hides that share of it from the far end.
varying vec2 vUv;
varying float vLength;
varying vec4 vColour;

#ifdef VERTEX
uniform vec4 _Colour;
#pragma default _Colour 1 1 1 1

void main() {
    vUv = aUv;
    vLength = aUv2.x;
    vColour = aColour * _Colour;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;  // Repeats along the line, once for each width.
uniform float _Cutoff;

void main() {
    oColour = texture(_MainTex, vec2(vLength, vUv.y)) * vColour;
    oColour.a *= clamp(min(vUv.y, 1.0 - vUv.y) / fwidth(vUv.y), 0.0, 1.0) * float(vUv.x < 1.0 - _Cutoff);
}
#endif
