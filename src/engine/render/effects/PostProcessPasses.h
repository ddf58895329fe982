#pragma once

#include <memory>

#include "engine/base/Maths.h"

class RenderTarget;
struct DepthOfField;

/// The full-screen passes that a camera may run over its picture. Each fills `destination` from `source`.
namespace PostProcessPasses {

/// Whether the lens blurs anything enough to be worth the passes.
bool IsNoticeable(const DepthOfField& lens, int pictureHeight);
/// `source` must still hold the depth that a perspective camera with these clip planes left in it.
void BlurOutOfFocus(const std::shared_ptr<RenderTarget>& source, RenderTarget& destination, const DepthOfField& lens,
                    float nearClip, float farClip);

void SmoothEdges(const std::shared_ptr<RenderTarget>& source, RenderTarget& destination, bool fast);

}  // namespace PostProcessPasses
