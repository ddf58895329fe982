// Marks where a caster stands in the light, and how far from it.
varying float vDepth;

#ifdef VERTEX
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vDepth = gl_Position.z * 0.5 + 0.5;
}
#endif

#ifdef FRAGMENT
void main() {
    oColour = vec4(1.0, vDepth, 0.0, 0.0);
}
#endif
