/*
 * Textures that can be drawn into, with storage made on first need and later work put off by
 * flags. Drawing marks a multisampled picture as needing a resolve and a mipmapped one as needing
 * smaller levels; sampling settles both, reading only the resolve. Drawing that was itself
 * postponed runs in CatchUp, before pixels are read or resolved into another target. Framebuffer
 * bindings are shared with the renderer through GpuContext, so copies go through Borrow, which
 * makes the next draw bind its own again.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/gpu/GpuContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Attaches to whichever framebuffer is bound, so the caller binds the right one first. Samples are
// capped at what the GPU offers: 8 asked of a GPU with 4 gives 4, and 1 becomes 0, which means
// plain storage.
void AttachRenderbuffer(GpuObject& buffer, GLenum attachment, GLenum format, PixelSize size, int samples) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Create(GpuObject::Kind::Renderbuffer));
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format,
                                     size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

/// Binds a framebuffer for something other than a draw, so the next draw has to bind its own again.
void Borrow(GLenum bindPoint, unsigned framebuffer) {
    GpuContext& context = GpuContext::Required();
    context.targetIsBound = false;
    context.ApplyScissor(std::nullopt);
    glBindFramebuffer(bindPoint, framebuffer);
}

}  // namespace

class RenderTarget::DepthCopy : public Texture {
public:
    explicit DepthCopy(PixelSize size) : Texture(size, {}) {}

    void Bind() const override { glBindTexture(GL_TEXTURE_2D, m_texture.Name()); }

    void CopyFrom(const GpuObject& framebuffer) {
        if (!m_texture) {
            glBindTexture(GL_TEXTURE_2D, m_texture.Create(GpuObject::Kind::Texture));
            // The same format as the target's own depth buffer, because OpenGL ES copies depth
            // only between equal formats.
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, Width(), Height());
            // A depth texture cannot be filtered linearly in OpenGL ES 3, and the default
            // minifying filter expects mipmaps. Without these two settings the texture would be
            // incomplete and could not be sampled.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            Borrow(GL_FRAMEBUFFER, m_framebuffer.Create(GpuObject::Kind::Framebuffer));
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, m_texture.Name(), 0);
        }
        Borrow(GL_READ_FRAMEBUFFER, framebuffer.Name());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer.Name());
        glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }

private:
    GpuObject m_framebuffer;
};

RenderTarget::RenderTarget(PixelSize size, RenderTargetOptions options)
    : Texture(size, {.mipmaps = options.mipmaps}), m_options(options) {
    if (size.width <= 0 || size.height <= 0) {
        throw std::invalid_argument("A render target needs at least one pixel");
    }
}

RenderTarget::~RenderTarget() {
    GpuContext* context = GpuContext::Current();
    // Drawing must not stay directed at a target that is going away, whether as the first output
    // or the second.
    if (context && (context->target == this || context->secondTarget == this)) {
        Graphics::ResetTarget();
    }
}

std::shared_ptr<RenderTarget> RenderTarget::Temporary(PixelSize size, RenderTargetOptions options) {
    GpuContext* context = GpuContext::Current();
    if (!context) {
        return std::make_shared<RenderTarget>(size, options);
    }
    for (auto& [target, idleFrames] : context->pool) {
        // A count of one means that only the pool holds the target. The copy returned raises it to
        // two, so another request cannot get the same target while this one is in use.
        if (target.use_count() == 1 && target->Size() == size && target->Options() == options) {
            idleFrames = 0;
            return target;
        }
    }
    context->pool.push_back({std::make_shared<RenderTarget>(size, options)});
    return context->pool.back().target;
}

Image RenderTarget::ReadPixels() const {
    return ReadPixels({0, 0, Width(), Height()});
}

Image RenderTarget::ReadPixels(const PixelRect& rect) const {
    // The order matters: owed drawing fills the picture, storage must exist before it is read, and
    // the resolve brings a multisampled picture into the plain framebuffer, the only one of the
    // two that glReadPixels accepts.
    CatchUp();
    EnsureStorage();
    Resolve();
    Image image(rect.width, rect.height);
    Borrow(GL_READ_FRAMEBUFFER, m_framebuffer.Name());
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    return image;
}

void RenderTarget::CatchUp() const {
    // The function is taken out before it is called, so if the drawing itself leads back here,
    // nothing is owed and it does not start again.
    if (const auto draw = std::exchange(m_owedDrawing, nullptr)) draw();
}

std::shared_ptr<Texture> RenderTarget::CopyDepth() const {
    EnsureStorage();
    // One copy is kept and overwritten by each call, so a texture returned earlier changes too.
    if (!m_depthCopy) m_depthCopy = std::make_shared<DepthCopy>(Size());
    // Depth is attached to the framebuffer that is drawn into, which is the multisampled one where
    // there is one. The blit then reduces its samples to one.
    m_depthCopy->CopyFrom(IsMultisampled() ? m_multisampledFramebuffer : m_framebuffer);
    return m_depthCopy;
}

bool RenderTarget::HasAlpha() const {
    if (!m_isWindow) return m_options.alpha;
    GpuContext& context = GpuContext::Required();
    if (!context.windowHasAlpha) {
        GLint bits = 0;
        Borrow(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
        context.windowHasAlpha = bits > 0;
    }
    return *context.windowHasAlpha;
}

bool RenderTarget::ResolveInto(RenderTarget& destination) const {
    GpuContext& context = GpuContext::Required();
    // OpenGL ES resolves only into a plain framebuffer and between identical rectangles, hence
    // equal sizes.
    if (!IsMultisampled() || destination.IsMultisampled() || destination.Size() != Size()) return false;
    if (destination.IsWindow() && context.windowRefusesResolve) return false;
    CatchUp();
    EnsureStorage();
    destination.EnsureStorage();
    // Clears out older errors, so that the check after the blit sees only what happened since.
    while (glGetError() != GL_NO_ERROR) {
    }
    Borrow(GL_READ_FRAMEBUFFER, m_multisampledFramebuffer.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.m_framebuffer.Name());
    // Only where the destination may be drawn, whatever scissor was set last.
    const PixelRect area = Graphics::DrawingLimit(destination).value_or(PixelRect{0, 0, Width(), Height()});
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, area.x, area.y, area.x + area.width,
                      area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    if (glGetError() != GL_NO_ERROR) {
        // Only a window's refusal is remembered, and the test near the top then returns at once. A
        // plain target that fails is tried again on the next call.
        context.windowRefusesResolve = context.windowRefusesResolve || destination.IsWindow();
        return false;
    }
    // The blit does not pass through BindForDrawing, so the destination's change and its outdated
    // smaller levels are noted here.
    destination.MarkDrawn();
    destination.NoteDrawn(area);
    destination.m_needsMipmaps = destination.m_options.mipmaps;
    return true;
}

namespace {

/// Past this many, the areas drawn are kept as the one rectangle that holds them all.
constexpr std::size_t MostDrawnAreas = 8;

}  // namespace

void RenderTarget::NoteDrawn(const std::optional<PixelRect>& area) const {
    // Once the whole target counts as drawn, single areas add nothing until TakeDrawnAreas starts
    // afresh.
    if (m_drawnWhole) return;
    if (!area) {
        m_drawnWhole = true;
        m_drawnAreas.clear();
        return;
    }
    if (area->IsEmpty() || std::ranges::any_of(m_drawnAreas, [&](const PixelRect& it) { return it.Contains(*area); }))
        return;
    // With the test above, this keeps any area in the list from lying inside another.
    std::erase_if(m_drawnAreas, [&](const PixelRect& it) { return area->Contains(it); });
    m_drawnAreas.push_back(*area);
    // A ninth area folds the list into one rectangle. That may take in pixels nobody drew, but it
    // leaves out none that were.
    if (m_drawnAreas.size() > MostDrawnAreas) {
        PixelRect all = m_drawnAreas.front();
        for (const PixelRect& it : m_drawnAreas) all = all.Joined(it);
        m_drawnAreas = {all};
    }
}

std::optional<std::vector<PixelRect>> RenderTarget::TakeDrawnAreas() const {
    // Both records are reset together. No value means that anything may have changed, while an
    // empty list means that nothing was drawn.
    const bool whole = std::exchange(m_drawnWhole, false);
    std::vector<PixelRect> areas = std::exchange(m_drawnAreas, {});
    return whole ? std::nullopt : std::optional(std::move(areas));
}

void RenderTarget::Release() {
    // The contents are lost with the storage, so the whole picture counts as changed and the depth
    // as unknown.
    MarkDrawn();
    NoteDrawn(std::nullopt);
    m_holdsDepthOrStencil = true;
    m_depthCopy.reset();
    // Releasing m_texture is what makes EnsureStorage build everything again on the next use.
    for (GpuObject* object :
         {&m_framebuffer, &m_multisampledFramebuffer, &m_multisampledColour, &m_depth, &m_sampled, &m_texture}) {
        object->Release();
    }
    if (GpuContext* context = GpuContext::Current()) {
        context->targetIsBound = false;
    }
}

void RenderTarget::Bind() const {
    if (m_isWindow) {
        throw std::logic_error("The window's own buffer cannot be sampled");
    }
    EnsureStorage();
    // Resolving comes first, because the smaller levels are made from the plain framebuffer that
    // it fills.
    Resolve();
    if (std::exchange(m_needsMipmaps, false)) MakeSmallerLevels();
    glBindTexture(GL_TEXTURE_2D, (m_sampled ? m_sampled : m_texture).Name());
}

void RenderTarget::MakeSmallerLevels() const {
    // The rasteriser makes mipmaps with a shader of its own that it compiles afresh in every run, for a tenth of a
    // second at the first picture that needs them: halved here, as a decoded picture's levels are, they cost a read.
    Image level(Width(), Height());
    Borrow(GL_READ_FRAMEBUFFER, m_framebuffer.Name());
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, level.Bytes().data());
    // They go with the picture into a texture of their own. The rasteriser remembers the targets of the passes it
    // drew long after they are done, and a draw that samples one of them waits for all the work asked for so far, so
    // that a cat's fur sampled from its target split every frame's picture of the home in three and held the game
    // until each piece was filled. Made anew each time, the copy is never in use while it is written.
    m_sampled.Release();
    const PixelFormat format = m_options.alpha ? PixelFormat::Rgba8 : PixelFormat::Rgb8;
    const GLenum layout = format == PixelFormat::Rgba8 ? GL_RGBA : GL_RGB;
    Allocate(m_sampled, format);
    for (GLint index = 0;; ++index) {
        // Reading as RGBA bytes works for either format, so the halving is done on four channels
        // and each level is converted only for storing.
        const Image stored = level.Converted(format);
        glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, stored.Width(), stored.Height(), layout, GL_UNSIGNED_BYTE,
                        stored.Bytes().data());
        // Both sides have to reach one pixel: a picture of 8 by 2 goes on past 4 by 1.
        if (level.Width() <= 1 && level.Height() <= 1) break;
        level = level.Halved();
    }
}

void RenderTarget::BindForDrawing(const RenderTarget* second) const {
    if (second) {
        if (m_isWindow || IsMultisampled() || second->IsMultisampled() || second->Size() != Size()) {
            throw std::invalid_argument("Two targets of one draw must be plain textures of one size");
        }
        // EnsureStorage may bind framebuffers of its own, so both targets get their storage before
        // the bind below.
        second->EnsureStorage();
        second->m_needsMipmaps = second->m_options.mipmaps;
        second->MarkDrawn();
    }
    EnsureStorage();
    glBindFramebuffer(GL_FRAMEBUFFER, (IsMultisampled() ? m_multisampledFramebuffer : m_framebuffer).Name());
    // Attachments and draw buffers belong to the framebuffer object and outlast the draw. The flag
    // brings a later draw with one output in here once, to detach the old second texture; after
    // that the calls are skipped.
    if (second || m_hasSecondOutput) {
        constexpr GLenum outputs[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glFramebufferTexture2D(GL_FRAMEBUFFER, outputs[1], GL_TEXTURE_2D, second ? second->m_texture.Name() : 0, 0);
        glDrawBuffers(second ? 2 : 1, outputs);
        m_hasSecondOutput = second != nullptr;
    }
    glViewport(0, 0, Width(), Height());
    MarkDrawn();
    // Set anew for each binding, since the drawing that follows makes any earlier resolve and
    // smaller levels out of date.
    m_needsResolve = IsMultisampled();
    m_needsMipmaps = m_options.mipmaps;
}

void RenderTarget::EnsureStorage() const {
    // The colour texture stands for the whole storage: while it exists, nothing is built again.
    if (m_isWindow || m_texture) {
        return;
    }
    Allocate(m_options.alpha ? PixelFormat::Rgba8 : PixelFormat::Rgb8);
    Borrow(GL_FRAMEBUFFER, m_framebuffer.Create(GpuObject::Kind::Framebuffer));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture.Name(), 0);
    if (IsMultisampled()) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_multisampledFramebuffer.Create(GpuObject::Kind::Framebuffer));
        AttachRenderbuffer(m_multisampledColour, GL_COLOR_ATTACHMENT0, m_options.alpha ? GL_RGBA8 : GL_RGB8, Size(),
                           m_options.samples);
    }
    // The framebuffer bound last gets the depth, and is the one checked and cleared below: the
    // multisampled one if there is one, otherwise the plain one.
    if (m_options.depth) {
        AttachRenderbuffer(m_depth, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, Size(), m_options.samples);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Without this the next use would take the half-made storage for finished; now it tries
        // again.
        m_texture.Release();
        throw std::runtime_error("The GPU cannot make a render target of this size");
    }
    // glClear obeys the scissor and the write masks, so the default state is applied before it.
    GpuContext::Required().Apply({});
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m_holdsDepthOrStencil = false;
    m_hasSecondOutput = false;
    // With multisampling only the multisampled buffer has been cleared. The texture holds nothing
    // defined until a resolve, even if no draw follows.
    m_needsResolve = IsMultisampled();
    m_needsMipmaps = m_options.mipmaps;
}

void RenderTarget::Resolve() const {
    // The flag is dropped as it is read, so sampling several times between draws copies once. For
    // a target without multisampling it is never set.
    if (!std::exchange(m_needsResolve, false)) {
        return;
    }
    Borrow(GL_READ_FRAMEBUFFER, m_multisampledFramebuffer.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer.Name());
    // A picture is sampled while the window redraws only a part of itself, and the scissor that keeps that part would
    // cut the copy too.
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissored) glEnable(GL_SCISSOR_TEST);
}
