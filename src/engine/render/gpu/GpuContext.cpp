/*
 * Remembers the render state and scissor last given to OpenGL, and passes on only what a draw
 * changes. That memory must match the real state: a value changed elsewhere is not set again while
 * the wanted one equals the remembered one. The file also tracks the one current context and ages
 * the pool of temporary targets.
 */
#include "engine/render/gpu/GpuContext.h"

#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace {

// These follow the window's life, not a test's, so they are not resettable.
GpuContext* currentContext = nullptr;
// Raised before it is used, so the first context is 1 and none has the id 0.
int contextsMade = 0;

constexpr int FramesKeptInPool = 60;

void Enable(GLenum capability, bool enabled) {
    (enabled ? glEnable : glDisable)(capability);
}

GLenum ToGl(Comparison comparison) {
    // Indexed by the enum's value, so the entries must keep the order of Comparison, and a new
    // value there needs one here.
    constexpr GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return functions[static_cast<int>(comparison)];
}

GLenum ToGl(StencilOperation operation) {
    constexpr GLenum operations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return operations[static_cast<int>(operation)];
}

void ApplyBlend(BlendMode mode) {
    Enable(GL_BLEND, mode != BlendMode::Opaque);
    switch (mode) {
        case BlendMode::Opaque: break;
        case BlendMode::Alpha:
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.75,
            // where the colour's factors would leave 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
}

void ApplyStencil(const StencilState& stencil) {
    // OpenGL writes no stencil while the test is off, so a draw that passes everywhere but writes
    // still needs it on. The depth test in Apply follows the same rule.
    Enable(GL_STENCIL_TEST, stencil.test != Comparison::Always || stencil.pass != StencilOperation::Keep);
    glStencilFunc(ToGl(stencil.test), stencil.reference, static_cast<GLuint>(stencil.readMask));
    glStencilOp(GL_KEEP, GL_KEEP, ToGl(stencil.pass));
    glStencilMask(static_cast<GLuint>(stencil.writeMask));
}

}  // namespace

GpuContext::GpuContext() : m_id(++contextsMade) {
    currentContext = this;
    glFrontFace(GL_CW);  // The world is left-handed.
    glDisable(GL_DITHER);
    // Rows are packed without padding. The default of 4 would expect a row of 3 bytes to take up
    // 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The long edge runs through (1, 1), where the uv is also (1, 1), so the visible square is
    // just covered. The corners run clockwise, as front faces do here.
    cover.SetVertices({{.position = {-1, -1, 0}, .uv = {0, 0}},
                       {.position = {-1, 3, 0}, .uv = {0, 2}},
                       {.position = {3, -1, 0}, .uv = {2, 0}}});
    cover.SetIndices({0, 1, 2});
}

GpuContext::~GpuContext() {
    currentContext = nullptr;
}

GpuContext* GpuContext::Current() {
    return currentContext;
}

GpuContext& GpuContext::Required() {
    if (!currentContext) {
        throw std::logic_error("Nothing can be drawn or read back without a window");
    }
    return *currentContext;
}

void GpuContext::Apply(const RenderState& state) {
    // With nothing remembered yet, every member differs, so the first call sets the whole state.
    const auto differs = [&](auto member) { return !m_state || (*m_state).*member != state.*member; };
    if (differs(&RenderState::blend)) {
        ApplyBlend(state.blend);
    }
    if (differs(&RenderState::depthTest) || differs(&RenderState::depthWrite)) {
        Enable(GL_DEPTH_TEST, state.depthTest != Comparison::Always || state.depthWrite);
        glDepthFunc(ToGl(state.depthTest));
        glDepthMask(state.depthWrite);
    }
    if (differs(&RenderState::cull)) {
        Enable(GL_CULL_FACE, state.cull != CullMode::None);
        glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    if (differs(&RenderState::stencil)) {
        ApplyStencil(state.stencil);
    }
    if (differs(&RenderState::colourMask)) {
        const int mask = state.colourMask;
        glColorMask((mask & ColourMask::Red) != 0, (mask & ColourMask::Green) != 0, (mask & ColourMask::Blue) != 0,
                    (mask & ColourMask::Alpha) != 0);
    }
    m_state = state;
}

void GpuContext::ApplyScissor(const std::optional<PixelRect>& wanted) {
    std::optional<PixelRect> scissor = wanted;
    if (const PixelRect* limit = LimitOf(target)) {
        const PixelRect& area = *limit;
        if (!wanted) {
            scissor = area;
        } else {
            const int x = std::max(wanted->x, area.x), y = std::max(wanted->y, area.y);
            // The overlap of the two: a wanted 0 to 10 within a limit of 5 to 25 gives x 5 and
            // width 5. Rectangles that do not meet give a negative size, which becomes 0 below,
            // since glScissor refuses negative ones, and nothing is drawn.
            scissor = PixelRect{x, y, std::min(wanted->x + wanted->width, area.x + area.width) - x,
                                std::min(wanted->y + wanted->height, area.y + area.height) - y};
        }
    }
    if (scissor == m_scissor) {
        return;
    }
    Enable(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor) {
        glScissor(scissor->x, scissor->y, std::max(scissor->width, 0), std::max(scissor->height, 0));
    }
    m_scissor = scissor;
}

const PixelRect* GpuContext::LimitOf(const RenderTarget* drawn) const {
    for (const auto& [limited, area] : limits) {
        if (limited == drawn) return &area;
    }
    // A found area points into the vector, so it must not be kept across a change of the limits.
    return nullptr;
}

void GpuContext::TrimPool() {
    for (PooledTarget& entry : pool) {
        // The pool's own pointer counts as one, so a second means that the target is in use. It
        // goes at the 61st trim in a row that finds it idle.
        entry.idleFrames = entry.target.use_count() > 1 ? 0 : entry.idleFrames + 1;
    }
    std::erase_if(pool, [](const PooledTarget& entry) { return entry.idleFrames > FramesKeptInPool; });
}
