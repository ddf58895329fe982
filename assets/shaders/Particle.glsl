// A particle drawn from its shape's formula: a soft dot, or by keyword a DISC, RING, STAR or HEART, or a TEXTURED quad.
varying vec2 vUv;
varying vec4 vColour;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

// Opaque where `depth` is positive, with an edge one pixel wide.
float Inside(float depth) {
    return clamp(depth / (fwidth(depth) + 0.0001) + 0.5, 0.0, 1.0);
}

void main() {
    vec2 point = vUv * 2.0 - 1.0;
    oColour = vColour;
#if defined(TEXTURED)
    oColour *= texture(_MainTex, vUv);
#elif defined(DISC)
    oColour.a *= Inside(0.9 - length(point));
#elif defined(RING)
    oColour.a *= Inside(0.08 - abs(length(point) - 0.85));
#elif defined(STAR)
    vec2 arms = pow(abs(point), vec2(0.6));
    oColour.a *= Inside(0.95 - arms.x - arms.y);
#elif defined(HEART)
    // Each half is a round-ended bar leaning out from the tip.
    vec2 fromTip = vec2(abs(point.x), point.y + 0.85);
    vec2 leaning = vec2(fromTip.y + fromTip.x, fromTip.y - fromTip.x) * 0.7071;
    oColour.a *= Inside(0.52 - length(vec2(max(leaning.x - 1.08, 0.0), leaning.y - 0.52)));
#else
    oColour.a *= smoothstep(0.0, 1.0, 1.0 - length(point));
#endif
}
#endif
