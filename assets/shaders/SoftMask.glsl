// For canvas shaders that can be soft-masked: call PassSoftMask with the world position in the vertex stage, and
// multiply alpha by SoftMask() in the fragment stage. Without one of the SOFTMASK_DEPTH keywords both do nothing.
// Level 0 is the innermost mask. Rectangles are (xMin, yMin, xMax, yMax).
#if defined(SOFTMASK_DEPTH_4)
#define FOR_EACH_LEVEL(DO) DO(0) DO(1) DO(2) DO(3)
#elif defined(SOFTMASK_DEPTH_3)
#define FOR_EACH_LEVEL(DO) DO(0) DO(1) DO(2)
#elif defined(SOFTMASK_DEPTH_2)
#define FOR_EACH_LEVEL(DO) DO(0) DO(1)
#elif defined(SOFTMASK_DEPTH_1)
#define FOR_EACH_LEVEL(DO) DO(0)
#else
#define FOR_EACH_LEVEL(DO)
#endif

#define DECLARE_POINT(i) varying vec2 vMaskPoint##i;
FOR_EACH_LEVEL(DECLARE_POINT)

#ifdef VERTEX
#define DECLARE_MATRIX(i) uniform mat4 _SoftMask_WorldToMask##i;
#define PASS_POINT(i) vMaskPoint##i = (_SoftMask_WorldToMask##i * vec4(world, 1.0)).xy;
FOR_EACH_LEVEL(DECLARE_MATRIX)

void PassSoftMask(vec3 world) {
    FOR_EACH_LEVEL(PASS_POINT)
}
#endif

#ifdef FRAGMENT
#define DECLARE_LEVEL(i) uniform sampler2D _SoftMask##i; uniform float _SoftMask_InvertOutsides##i; uniform vec2 _SoftMask_Repeat##i; uniform vec4 _SoftMask_Rect##i, _SoftMask_UVRect##i, _SoftMask_BorderRect##i, _SoftMask_UVBorderRect##i;
FOR_EACH_LEVEL(DECLARE_LEVEL)

vec2 ShareOf(vec2 point, vec2 from, vec2 to) {
    return clamp((point - from) / max(to - from, 1e-5), 0.0, 1.0);
}

vec2 MaskUv(vec2 point, vec4 rect, vec4 uvRect, vec4 border, vec4 uvBorder, vec2 repeat) {
#ifdef SOFTMASK_SIMPLE
    return mix(uvRect.xy, uvRect.zw, ShareOf(point, rect.xy, rect.zw));
#else
    // The way across the first border, the centre and the last border, of which at most one is unfinished.
    vec2 centre = ShareOf(point, border.xy, border.zw);
    centre = mix(fract(centre * repeat), vec2(1.0), step(1.0, centre));
    return uvRect.xy + (uvBorder.xy - uvRect.xy) * ShareOf(point, rect.xy, border.xy) +
           (uvBorder.zw - uvBorder.xy) * centre + (uvRect.zw - uvBorder.zw) * ShareOf(point, border.zw, rect.zw);
#endif
}

float MaskLevel(float alpha, vec2 point, vec4 rect, float invert) {
    vec2 inside = step(rect.xy, point) * step(point, rect.zw);
    return abs(invert - alpha * inside.x * inside.y);
}

// The texture's own level of detail would jump at the seams of a sliced or tiled mask.
#define APPLY_LEVEL(i) mask *= MaskLevel(textureLod(_SoftMask##i, MaskUv(vMaskPoint##i, _SoftMask_Rect##i, _SoftMask_UVRect##i, _SoftMask_BorderRect##i, _SoftMask_UVBorderRect##i, _SoftMask_Repeat##i), 0.0).a, vMaskPoint##i, _SoftMask_Rect##i, _SoftMask_InvertOutsides##i);

float SoftMask() {
    float mask = 1.0;
    FOR_EACH_LEVEL(APPLY_LEVEL)
    return mask;
}
#endif
