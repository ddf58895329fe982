// The soft patch of shade that a cat rests in. U is 1 along its middle and 0 at its rim.
varying float vDepth;

#ifdef VERTEX
void main() {
    vDepth = aUv.x;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform vec4 _Colour;

void main() {
    oColour = vec4(_Colour.rgb, _Colour.a * smoothstep(0.0, 0.75, vDepth));
}
#endif
