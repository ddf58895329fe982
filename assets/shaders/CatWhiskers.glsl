// From across a room a whisker is thinner than a pixel and would break into dots, so it is widened on screen and drawn
// faintly. U runs from its root to its tip.
varying float vOpacity;

#ifdef VERTEX
// Half a pixel of a picture 720 high, in clip space.
const float Widening = 0.5 / 360.0;

void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vec2 outward = (uViewProjection * (uModel * vec4(aNormal, 0.0))).xy;
    gl_Position.xy += outward / (length(outward) + 0.0001) * Widening * gl_Position.w;
    vOpacity = mix(0.9, 0.45, aUv.x);
}
#endif

#ifdef FRAGMENT
void main() {
    oColour = vec4(1.0, 0.99, 0.96, vOpacity);
}
#endif
