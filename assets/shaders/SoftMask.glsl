// For canvas shaders that can be soft-masked: call PassSoftMask with the world position in the vertex stage, and
// multiply alpha by SoftMask() in the fragment stage. Without one of the SOFTMASK_DEPTH keywords both do nothing.
// Level 0 is the innermost mask. Rectangles are (xMin, yMin, xMax, yMax).
#if defined(SOFTMASK_DEPTH_4)
#define LEVELS 4
#elif defined(SOFTMASK_DEPTH_3)
#define LEVELS 3
#elif defined(SOFTMASK_DEPTH_2)
#define LEVELS 2
#elif defined(SOFTMASK_DEPTH_1)
#define LEVELS 1
#else
#define LEVELS 0
#endif

#if LEVELS == 0
void PassSoftMask(vec3 world) {}
float SoftMask() { return 1.0; }
#else
varying vec2 vMaskPoint[LEVELS];

#ifdef VERTEX
struct MaskSpace {
    mat4 worldToMask;
};
uniform MaskSpace _SoftMask_Spaces[LEVELS];

void PassSoftMask(vec3 world) {
    for (int i = 0; i < LEVELS; ++i) vMaskPoint[i] = (_SoftMask_Spaces[i].worldToMask * vec4(world, 1.0)).xy;
}
#endif

#ifdef FRAGMENT
struct MaskLevel {
    vec4 rect, uvRect, border, uvBorder;
    vec2 repeat;
    float invert;
};
uniform MaskLevel _SoftMask_Levels[LEVELS];
uniform sampler2D _SoftMask0, _SoftMask1, _SoftMask2, _SoftMask3;

vec2 ShareOf(vec2 point, vec2 from, vec2 to) {
    return clamp((point - from) / max(to - from, 1e-5), 0.0, 1.0);
}

vec2 MaskUv(MaskLevel level, vec2 point) {
#ifdef SOFTMASK_SIMPLE
    return mix(level.uvRect.xy, level.uvRect.zw, ShareOf(point, level.rect.xy, level.rect.zw));
#else
    // The way across the first border, the centre and the last border, of which at most one is unfinished.
    vec2 centre = ShareOf(point, level.border.xy, level.border.zw);
    centre = mix(fract(centre * level.repeat), vec2(1.0), step(1.0, centre));
    return level.uvRect.xy + (level.uvBorder.xy - level.uvRect.xy) * ShareOf(point, level.rect.xy, level.border.xy) +
           (level.uvBorder.zw - level.uvBorder.xy) * centre +
           (level.uvRect.zw - level.uvBorder.zw) * ShareOf(point, level.border.zw, level.rect.zw);
#endif
}

float Coverage(sampler2D image, MaskLevel level, vec2 point) {
    vec2 inside = step(level.rect.xy, point) * step(point, level.rect.zw);
    // The texture's own level of detail would jump at the seams of a sliced or tiled mask.
    return abs(level.invert - textureLod(image, MaskUv(level, point), 0.0).a * inside.x * inside.y);
}

float SoftMask() {
    float mask = Coverage(_SoftMask0, _SoftMask_Levels[0], vMaskPoint[0]);
#if LEVELS > 1
    mask *= Coverage(_SoftMask1, _SoftMask_Levels[1], vMaskPoint[1]);
#endif
#if LEVELS > 2
    mask *= Coverage(_SoftMask2, _SoftMask_Levels[2], vMaskPoint[2]);
#endif
#if LEVELS > 3
    mask *= Coverage(_SoftMask3, _SoftMask_Levels[3], vMaskPoint[3]);
#endif
    return mask;
}
#endif
#endif
