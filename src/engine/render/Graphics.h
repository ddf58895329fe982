#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Pixels.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class Material;
class PropertyBlock;
class RenderTarget;
class Texture;
struct RenderState;

struct DrawOptions {
    Mat4 model{1.0f};
    int submesh = 0;
    /// Drawn in place of the submesh, for batches that share one mesh.
    std::optional<IndexRange> range{};
    /// Values that win over the material's.
    const PropertyBlock* overrides = nullptr;
    std::optional<PixelRect> scissor{};
    /// Defines the keyword SHADOWS for this draw.
    bool receivesShadows = false;
    /// Used in place of the material's.
    const RenderState* state = nullptr;
};

/// Totals since the window opened or since they were last taken.
struct DrawStatistics {
    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
};

/// Immediate drawing: choose a target, clear it, draw meshes. Cameras and the canvas are built on this. Without a
/// window there is nothing to draw with, and every call here does nothing.
namespace Graphics {

bool IsAvailable();

/// `second` receives a shader's second output (`layout(location = 1) out vec4`).
void SetTarget(RenderTarget& target, RenderTarget* second = nullptr);
void ResetTarget();
RenderTarget* Target();

/// What shaders see as `uViewProjection`.
void SetViewProjection(const Mat4& viewProjection);

/// Until it is called again, draws and clears into `target` change only the pixels of `area`; none lifts the limit.
void LimitDrawing(const RenderTarget& target, std::optional<PixelRect> area);
std::optional<PixelRect> DrawingLimit(const RenderTarget& target);

/// The parts of `target` that this frame redraws one after another, each under its own limit, for a pass that can draw
/// them all at once and then only show each part, such as a multisampled picture of the scene. None when the frame
/// redraws one part or the whole target.
void SetFrameParts(const RenderTarget& target, std::vector<PixelRect> parts);
std::span<const PixelRect> FrameParts(const RenderTarget& target);
/// Until it is called again with none, a clear of `target` clears only these parts of its limit, and leaves the depth
/// of the rest of the limit nearer than anything, so that the draws that follow shade only the parts.
void MaskDrawing(const RenderTarget& target, std::vector<PixelRect> parts);
std::span<const PixelRect> DrawingMask(const RenderTarget& target);

/// Clears depth and stencil, and the colour when one is given.
void Clear(std::optional<Colour> colour);
void ClearStencil();

void Draw(const Mesh& mesh, const Material& material, const DrawOptions& options = {});

/// Draws the material over the whole target. Its vertex stage gets clip-space positions, and `aUv` from 0 to 1.
void DrawFullScreen(const Material& material, const PropertyBlock* overrides = nullptr);
/// Makes `destination` the target and fills it from `source`: stretched, or through a material as its `_MainTex`.
void Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination, const Material* material = nullptr);
/// Stretches the source over `area` of the destination, which is black around it.
void BlitInto(const std::shared_ptr<Texture>& source, RenderTarget& destination, PixelRect area);

/// Waits until everything asked for has been drawn, for measuring.
void Finish();
DrawStatistics TakeStatistics();

}  // namespace Graphics
