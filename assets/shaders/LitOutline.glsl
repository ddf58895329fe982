// Lit, washed with _OutlineTint, and ringed by an outline of _Thickness and _OutlineColour.
#pragma outline
#define TINTED
#include "Lit.glsl"
