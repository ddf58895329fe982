// A soft round shadow that fills a quad: dark in the middle, and gone at the edge.
varying vec2 vFromMiddle;

#ifdef VERTEX
void main() {
    vFromMiddle = aUv * 2.0 - 1.0;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform vec4 _Colour;

void main() {
    float cover = max(1.0 - dot(vFromMiddle, vFromMiddle), 0.0);
    oColour = vec4(_Colour.rgb, _Colour.a * cover * cover);
}
#endif
