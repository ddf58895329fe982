// Fills the whole picture, behind everything else, with a glow that fades towards the edges.
varying vec2 vPlace;

#ifdef VERTEX
void main() {
    vPlace = aPosition.xy * 2.0;
    gl_Position = vec4(vPlace, 0.9999, 1.0);
}
#endif

#ifdef FRAGMENT
uniform vec3 _Middle;
uniform vec3 _Edge;

void main() {
    oColour = vec4(mix(_Middle, _Edge, smoothstep(0.2, 1.3, length(vPlace - vec2(0.0, 0.1)))), 1.0);
}
#endif
