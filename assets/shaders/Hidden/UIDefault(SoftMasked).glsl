// Stands in for the canvas's own shader under a soft mask.
#pragma tag SoftMaskMaterial Auto
#include "Interface.glsl"
