#pragma once

#include "engine/render/Texture.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct RenderTargetOptions {
    /// A depth buffer, with eight bits of stencil.
    bool depth = true;
    /// More than one turns multisampling on, with as many samples as the GPU offers from that number up.
    int samples = 1;
    /// Smaller versions are made again whenever the picture has changed and is sampled.
    bool mipmaps = false;
    /// Without, the colour has no alpha and reads as opaque, as a window's own buffer may have none.
    bool alpha = true;

    bool operator==(const RenderTargetOptions&) const = default;
};

/// A texture that can be drawn into. Its storage is made on first use, cleared to transparent black, and a multisampled
/// one resolves itself when it is next sampled or read.
class RenderTarget : public Texture {
public:
    explicit RenderTarget(PixelSize size, RenderTargetOptions options = {});
    ~RenderTarget() override;

    /// A pooled target holding whatever was last drawn into it. It returns to the pool with its last reference.
    static std::shared_ptr<RenderTarget> Temporary(PixelSize size, RenderTargetOptions options = {});

    const RenderTargetOptions& Options() const { return m_options; }
    /// The window's own buffer can be drawn into and read, but not sampled.
    bool IsWindow() const { return m_isWindow; }
    /// Whether its colour keeps an alpha channel; the window's buffer is asked once.
    bool HasAlpha() const;

    Image ReadPixels() const override;
    /// Whatever part of the rectangle lies outside the target reads as transparent black.
    Image ReadPixels(const PixelRect& rect) const;

    /// Leaves the picture undrawn unless someone reads or blits it first. Frames that nobody sees use this.
    void DrawWhenNeeded(std::function<void()> draw) { m_owedDrawing = std::move(draw); }
    void CatchUp() const override;

    /// Resolves this multisampled picture straight into `destination`, a plain target or the window of the same size,
    /// in place of a resolve here and a pass that copies it. False, with `destination` untouched, where the GPU cannot:
    /// a target of another format, such as a window whose buffer has no alpha when the picture has. Where drawing into
    /// `destination` is limited (`Graphics::LimitDrawing`), only that part is resolved.
    bool ResolveInto(RenderTarget& destination) const;

    /// Where it has been drawn since the last call, in a few rectangles: none when that may be anywhere, as after it
    /// was made. For the renderer, which notes each draw and clear (`NoteDrawn`, with none for the whole target).
    std::optional<std::vector<PixelRect>> TakeDrawnAreas() const;
    void NoteDrawn(const std::optional<PixelRect>& area) const;

    /// Whether a draw may have written its depth or stencil since they were last cleared whole, as after it was made:
    /// a pass that needs them clean clears them only then. For the renderer, which notes each such draw and each clear.
    bool HoldsDepthOrStencil() const { return m_holdsDepthOrStencil; }
    void NoteDepthOrStencil(bool written) const { m_holdsDepthOrStencil = written; }

    /// Copies the depth buffer, as it is now, into a texture that holds it in red.
    std::shared_ptr<Texture> CopyDepth() const;

    /// Frees the GPU's storage, and the picture with it, until the next use.
    void Release();
    bool HasStorage() const { return static_cast<bool>(m_texture); }

    void Bind() const override;
    /// For the renderer: directs drawing here, and a shader's second output to `second`.
    void BindForDrawing(const RenderTarget* second) const;

private:
    friend class Window;
    class DepthCopy;

    void EnsureStorage() const;
    void Resolve() const;
    /// Each level below the picture, halved from the one above it, in the copy that is sampled.
    void MakeSmallerLevels() const;
    bool IsMultisampled() const { return m_options.samples > 1; }

    RenderTargetOptions m_options;
    bool m_isWindow = false;
    mutable GpuObject m_framebuffer;
    mutable GpuObject m_multisampledFramebuffer;
    mutable GpuObject m_multisampledColour;
    mutable GpuObject m_depth;
    /// The picture with its smaller levels, for sampling, in a texture that is never drawn into (`MakeSmallerLevels`).
    mutable GpuObject m_sampled;
    mutable std::shared_ptr<DepthCopy> m_depthCopy;
    mutable std::function<void()> m_owedDrawing;
    mutable bool m_hasSecondOutput = false;
    mutable bool m_needsResolve = false;
    mutable bool m_needsMipmaps = false;
    mutable bool m_drawnWhole = true;
    mutable std::vector<PixelRect> m_drawnAreas;
    mutable bool m_holdsDepthOrStencil = true;
};
