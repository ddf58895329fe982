// For canvas shaders that can be soft-masked: call PassSoftMask with the world position in the vertex stage, and
// multiply alpha by SoftMask() in the fragment stage. Without one of the SOFTMASK_DEPTH keywords both do nothing.
// Level 0 is the innermost mask. Rectangles are (xMin, yMin, xMax, yMax) in the mask's space.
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
uniform mat4 _SoftMask_WorldToMask[LEVELS];

void PassSoftMask(vec3 world) {
    for (int i = 0; i < LEVELS; ++i) vMaskPoint[i] = (_SoftMask_WorldToMask[i] * vec4(world, 1.0)).xy;
}
#endif

#ifdef FRAGMENT
// 0 simple, 1 sliced, 2 tiled.
uniform float _SoftMask_BorderMode[LEVELS];
uniform float _SoftMask_InvertOutsides[LEVELS];
uniform vec4 _SoftMask_Rect[LEVELS];
uniform vec4 _SoftMask_UVRect[LEVELS];
#ifndef SOFTMASK_SIMPLE
// The rectangle inside the borders, and 16 segments for each level: where each starts and its size (aa1_w), where its
// part of the sprite starts and ends (uu1_uu2), and how often it repeats (repeat).
uniform vec4 _SoftMask_BorderRect[LEVELS];
uniform vec4 _SoftMask_aa1_w[16 * LEVELS];
uniform vec4 _SoftMask_uu1_uu2[16 * LEVELS];
uniform vec4 _SoftMask_repeat[16 * LEVELS];
#endif
uniform sampler2D _SoftMask0, _SoftMask1, _SoftMask2, _SoftMask3;

vec2 MaskUv(int level, vec2 point) {
    vec4 rect = _SoftMask_Rect[level], uvRect = _SoftMask_UVRect[level];
    vec2 share = clamp((point - rect.xy) / max(rect.zw - rect.xy, 1e-5), 0.0, 1.0);
#ifndef SOFTMASK_SIMPLE
    if (_SoftMask_BorderMode[level] > 0.5) {
        vec4 border = _SoftMask_BorderRect[level];
        vec2 s = step(border.xy, point), t = step(border.zw, point);
        int entry = 16 * level + int(s.x + 2.0 * s.y + 4.0 * t.x + 8.0 * t.y);
        vec4 segment = _SoftMask_aa1_w[entry], uv = _SoftMask_uu1_uu2[entry], repeat = _SoftMask_repeat[entry];
        vec2 along = clamp((point - segment.xy) / segment.zw, 0.0, 1.0);
        // A repeated segment keeps the whole of its last tile, rather than the first pixel of the next.
        vec2 tiled = mix(fract(along * repeat.xy), vec2(1.0), step(1.0, along));
        bvec2 tiles = bvec2(_SoftMask_BorderMode[level] > 1.5 && repeat.x > 0.0,
                            _SoftMask_BorderMode[level] > 1.5 && repeat.y > 0.0);
        return mix(uv.xy, uv.zw, mix(along, tiled, vec2(tiles)));
    }
#endif
    return mix(uvRect.xy, uvRect.zw, share);
}

float Coverage(sampler2D image, int level, vec2 point) {
    vec4 rect = _SoftMask_Rect[level];
    vec2 inside = step(rect.xy, point) * step(point, rect.zw);
    // The texture's own level of detail would jump at the seams of a sliced or tiled mask.
    float value = textureLod(image, MaskUv(level, point), 0.0).a * inside.x * inside.y;
    // An inverted level shows what a plain one hides, and everything outside its rectangle.
    return abs(_SoftMask_InvertOutsides[level] - value);
}

float SoftMask() {
    float mask = Coverage(_SoftMask0, 0, vMaskPoint[0]);
#if LEVELS > 1
    mask *= Coverage(_SoftMask1, 1, vMaskPoint[1]);
#endif
#if LEVELS > 2
    mask *= Coverage(_SoftMask2, 2, vMaskPoint[2]);
#endif
#if LEVELS > 3
    mask *= Coverage(_SoftMask3, 3, vMaskPoint[3]);
#endif
    return mask;
}
#endif
#endif
