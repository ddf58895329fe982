// The vertex stage of a pass over the whole target, and the picture that the pass starts from.
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition, 1.0);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

vec4 Source(vec2 uv) {
    return textureLod(_MainTex, uv, 0.0);
}

vec2 SourceTexel() {
    return 1.0 / vec2(textureSize(_MainTex, 0));
}
#endif
