#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"

#include <memory>
#include <optional>
#include <vector>

class RenderTarget;

/// What the renderer remembers about the live OpenGL context: where it draws, the state last set (so that a draw
/// changes only what differs) and the pool of temporary targets. The window owns it; only the renderer uses it.
class GpuContext {
public:
    GpuContext();
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    static GpuContext* Current();
    /// Throws when there is no window.
    static GpuContext& Required();

    /// Never reused, so that an object of an earlier context is recognised.
    int Id() const { return m_id; }

    void Apply(const RenderState& state);
    void ApplyScissor(const std::optional<PixelRect>& scissor);
    /// Where draws land now, as the last `ApplyScissor` left it; none for the whole target.
    const std::optional<PixelRect>& Scissor() const { return m_scissor; }

    /// Ages the pool by a frame and frees the targets that nobody has asked for lately.
    void TrimPool();

    struct PooledTarget {
        std::shared_ptr<RenderTarget> target;
        int idleFrames = 0;
    };

    RenderTarget* target = nullptr;
    RenderTarget* secondTarget = nullptr;
    /// False after anything but a draw has bound a framebuffer.
    bool targetIsBound = false;
    Mat4 viewProjection{1.0f};
    DrawStatistics statistics;
    /// Draws and clears into these targets touch only their areas, whatever scissor they ask for.
    std::vector<std::pair<const RenderTarget*, PixelRect>> limits;
    const PixelRect* LimitOf(const RenderTarget* target) const;
    /// The parts of these targets that this frame redraws, one after another (`Graphics::SetFrameParts`).
    std::vector<std::pair<const RenderTarget*, std::vector<PixelRect>>> frameParts;
    /// A clear of these targets clears only these parts of their limits (`Graphics::MaskDrawing`).
    std::vector<std::pair<const RenderTarget*, std::vector<PixelRect>>> masks;
    std::vector<PooledTarget> pool;
    /// The window's buffer has another format than a multisampled target, so that one cannot resolve into it.
    bool windowRefusesResolve = false;
    /// Whether the window's buffer has an alpha channel, once asked.
    std::optional<bool> windowHasAlpha;
    /// One triangle that covers the whole target.
    Mesh cover;

private:
    int m_id = 0;
    std::optional<RenderState> m_state;
    std::optional<PixelRect> m_scissor;
};
