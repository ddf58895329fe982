// Three passes: SHRINK halves the picture and notes each pixel's blur in alpha, GATHER blurs that, and the last one
// lays the result over the sharp picture.
#include "FullScreen.glsl"

#ifdef FRAGMENT
uniform sampler2D _DepthTex;
uniform sampler2D _BlurredTex;
uniform vec2 _BlurFromDepth;  // The blur is linear in the depth buffer's value: a slope and an offset.
uniform vec2 _LargestRadius;  // In UV.

// From 0 in focus to 1 at the largest radius.
float Blur(vec2 uv) {
    return min(abs(textureLod(_DepthTex, uv, 0.0).r * _BlurFromDepth.x + _BlurFromDepth.y), 1.0);
}

void main() {
#if defined(SHRINK)
    // The least blur nearby, so that no texel holding part of a sharp thing counts as blurred.
    vec2 reach = SourceTexel() * 1.25;
    vec2 across = reach * vec2(1.0, -1.0);
    float blur = min(min(Blur(vUv - reach), Blur(vUv + reach)), min(Blur(vUv - across), Blur(vUv + across)));
    oColour = vec4(Source(vUv).rgb, blur);
#elif defined(GATHER)
    const int Taps = 16;
    const float GoldenAngle = 2.39996;
    vec4 centre = Source(vUv);
    vec4 sum = vec4(centre.rgb, 1.0);
    for (int tap = 0; tap < Taps; ++tap) {
        float angle = float(tap) * GoldenAngle;
        float reach = sqrt((float(tap) + 0.5) / float(Taps)) * centre.a;
        vec4 other = Source(vUv + vec2(cos(angle), sin(angle)) * reach * _LargestRadius);
        // What is sharp must not bleed into what is blurred around it.
        sum += vec4(other.rgb, 1.0) * clamp(other.a / (reach + 0.001) * 2.0 - 1.0, 0.0, 1.0);
    }
    // Premultiplied by how far it can stand in for the sharp picture, which keeps sharp things free of a halo.
    oColour = vec4(sum.rgb / sum.a, 1.0) * smoothstep(0.3, 1.0, centre.a * _LargestRadius.y / SourceTexel().y);
#else
    vec4 sharp = Source(vUv);
    vec4 blurred = textureLod(_BlurredTex, vUv, 0.0);
    oColour = vec4(sharp.rgb * (1.0 - blurred.a) + blurred.rgb, sharp.a);
#endif
}
#endif
