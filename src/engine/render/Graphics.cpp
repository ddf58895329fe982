/*
 * Drives the GPU through state kept in the current GpuContext: the setters record a target, a view
 * projection, limits and masks, and clears and draws act on them. Setting a target does not bind
 * it; the first clear or draw after it does. Limits, frame parts and masks are stored per target,
 * keyed by its address, so they stay in place when another target is chosen. Blits are full-screen
 * draws that also change the current target.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/GpuProgram.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace {

const ShaderProperty MainTexture("_MainTex");

/// Built in, because the window needs it before any content is known to exist.
const Material& CopyMaterial() {
    // One source serves both stages: the VERTEX branch passes positions through untouched, as they
    // are in clip space already.
    constexpr std::string_view source = R"(
varying vec2 vUv;
#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition, 1.0);
}
#else
uniform sampler2D _MainTex;
void main() {
    oColour = texture(_MainTex, vUv);
}
#endif
)";
    // Built at the first call and kept, so later blits share one material.
    static const Material material(std::make_shared<Shader>("Copy", source), RenderState::Flat(BlendMode::Opaque));
    return material;
}

// Binds on demand, so choosing a target and then another costs no framebuffer change. Throws when
// none is set, including after ResetTarget.
void BindTarget(GpuContext& context) {
    if (!context.target) {
        throw std::logic_error("Nothing can be drawn before a target is set");
    }
    if (!context.targetIsBound) {
        context.target->BindForDrawing(context.secondTarget);
        context.targetIsBound = true;
    }
}

using PartsOfTargets = std::vector<std::pair<const RenderTarget*, std::vector<PixelRect>>>;

// Replaces the target's entry instead of adding a second one. An empty list leaves no entry, which
// PartsOf reports as an empty span.
void SetParts(PartsOfTargets& all, const RenderTarget& target, std::vector<PixelRect> parts) {
    std::erase_if(all, [&](const auto& entry) { return entry.first == &target; });
    if (!parts.empty()) all.emplace_back(&target, std::move(parts));
}

// The span points into the stored vector, so it holds only until the target's parts are set again.
std::span<const PixelRect> PartsOf(const PartsOfTargets& all, const RenderTarget& target) {
    const auto entry = std::ranges::find(all, &target, &PartsOfTargets::value_type::first);
    return entry == all.end() ? std::span<const PixelRect>() : entry->second;
}

// Clears the given buffers within the target's limit or, when depth is among them and a mask is
// set, within the masked parts. A stencil clear alone ignores the mask.
void ClearBuffers(GLbitfield buffers) {
    GpuContext& context = GpuContext::Required();
    BindTarget(context);
    context.Apply({});  // Write masks hold back a clear too.
    context.ApplyScissor(std::nullopt);
    const auto mask = PartsOf(context.masks, *context.target);
    if (!mask.empty() && (buffers & GL_DEPTH_BUFFER_BIT)) {
        // Around the parts, a depth that every draw fails, in place of the colour that they would shade there.
        glClearDepthf(0);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Back to the far depth, so that the clears of the parts below let draws pass there again.
        glClearDepthf(1);
        for (const PixelRect& part : mask) {
            context.ApplyScissor(part);
            // Noted part by part, since the colour between the parts is left as it was.
            if (buffers & GL_COLOR_BUFFER_BIT) context.target->NoteDrawn(context.Scissor());
            glClear(buffers);
        }
        return;
    }
    if (buffers & GL_COLOR_BUFFER_BIT) context.target->NoteDrawn(context.Scissor());
    constexpr GLbitfield DepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // Only a clear of both buffers without a scissor leaves nothing of the old depth and stencil.
    // A partial clear, or one of stencil alone, must leave the note standing.
    if ((buffers & DepthAndStencil) == DepthAndStencil && !context.Scissor()) context.target->NoteDepthOrStencil(false);
    glClear(buffers);
}

}  // namespace

namespace Graphics {

bool IsAvailable() {
    return GpuContext::Current() != nullptr;
}

void SetTarget(RenderTarget& target, RenderTarget* second) {
    if (GpuContext* context = GpuContext::Current()) {
        context->target = &target;
        context->secondTarget = second;
        // Makes the next clear or draw bind again, even when the same target is set twice, as the
        // second target may differ.
        context->targetIsBound = false;
    }
}

void ResetTarget() {
    if (GpuContext* context = GpuContext::Current()) {
        // The bound flag can stay as it is: BindTarget checks for a missing target first, and
        // SetTarget lowers the flag.
        context->target = context->secondTarget = nullptr;
    }
}

RenderTarget* Target() {
    return IsAvailable() ? GpuContext::Current()->target : nullptr;
}

void SetViewProjection(const Mat4& viewProjection) {
    if (GpuContext* context = GpuContext::Current()) {
        context->viewProjection = viewProjection;
    }
}

void LimitDrawing(const RenderTarget& target, std::optional<PixelRect> area) {
    if (GpuContext* context = GpuContext::Current()) {
        // Dropping the old entry first keeps at most one limit for a target, and lifts it when no
        // area is given.
        std::erase_if(context->limits, [&](const auto& limit) { return limit.first == &target; });
        if (area) context->limits.emplace_back(&target, *area);
    }
}

std::optional<PixelRect> DrawingLimit(const RenderTarget& target) {
    const GpuContext* context = GpuContext::Current();
    const PixelRect* area = context ? context->LimitOf(&target) : nullptr;
    return area ? std::optional(*area) : std::nullopt;
}

void SetFrameParts(const RenderTarget& target, std::vector<PixelRect> parts) {
    if (GpuContext* context = GpuContext::Current()) SetParts(context->frameParts, target, std::move(parts));
}

std::span<const PixelRect> FrameParts(const RenderTarget& target) {
    const GpuContext* context = GpuContext::Current();
    return context ? PartsOf(context->frameParts, target) : std::span<const PixelRect>();
}

void MaskDrawing(const RenderTarget& target, std::vector<PixelRect> parts) {
    if (GpuContext* context = GpuContext::Current()) SetParts(context->masks, target, std::move(parts));
}

std::span<const PixelRect> DrawingMask(const RenderTarget& target) {
    const GpuContext* context = GpuContext::Current();
    return context ? PartsOf(context->masks, target) : std::span<const PixelRect>();
}

void Clear(std::optional<Colour> colour) {
    if (!IsAvailable()) {
        return;
    }
    BindTarget(GpuContext::Required());  // First, as making the storage sets a clear colour of its own.
    if (colour) {
        glClearColor(colour->r, colour->g, colour->b, colour->a);
    }
    // Without a colour the colour buffer keeps its pixels, while depth and stencil are cleared all
    // the same.
    ClearBuffers(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0));
}

void ClearStencil() {
    if (IsAvailable()) {
        ClearBuffers(GL_STENCIL_BUFFER_BIT);
    }
}

// Checks the range and the shader, sets up the program, then binds the target and applies state
// before the mesh is drawn. An empty range is skipped before the shader is looked at, so a cleared
// mesh can be drawn with no effect.
void Draw(const Mesh& mesh, const Material& material, const DrawOptions& options) {
    GpuContext* context = GpuContext::Current();
    // An explicit range wins, and the submesh index is then not looked up.
    const IndexRange range = options.range ? *options.range : mesh.Submesh(options.submesh);
    if (!context || range.count == 0) {
        return;
    }
    if (!material.GetShader()) {
        throw std::logic_error("A material cannot be drawn without a shader");
    }
    // With 12 indices, first 6 and count 6 end at 12 and pass, while first 7 would read beyond the
    // index buffer.
    if (range.first < 0 || range.count < 0 || range.first + range.count > std::ssize(mesh.Indices())) {
        throw std::out_of_range("The drawn range leaves the mesh");
    }
    const Shader& shader = *material.GetShader();
    // From the most specific to the most general: values for this draw, the material's, the
    // globals, then the shader's defaults.
    const PropertyBlock* const sources[] = {options.overrides, &material, &Shader::Globals(), &shader.Defaults()};
    // Textures come before the target: resolving one borrows the framebuffer.
    shader.Variant(material.Keywords(), options.receivesShadows).Use(sources, options.model, context->viewProjection);
    BindTarget(*context);
    const RenderState& state = options.state ? *options.state : material.State();
    context->Apply(state);
    context->ApplyScissor(options.scissor);
    // Tells the target that its depth or stencil may now hold something, until a full clear of
    // both takes the note back.
    if (state.depthWrite || state.stencil.pass != StencilOperation::Keep) context->target->NoteDepthOrStencil(true);
    // Noted after ApplyScissor, so that Scissor() is the one of this draw.
    context->target->NoteDrawn(context->Scissor());
    if (context->secondTarget) context->secondTarget->NoteDrawn(context->Scissor());
    // Uploads pending edits and leaves the index buffer bound, which makes the last argument of
    // glDrawElements an offset into it, not an address.
    mesh.Bind();
    // The offset is in bytes: a range that starts at index 6 begins at byte 24.
    const std::size_t offset = static_cast<std::size_t>(range.first) * sizeof(std::uint32_t);
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++context->statistics.drawCalls;
    context->statistics.triangles += range.count / 3;
}

void DrawFullScreen(const Material& material, const PropertyBlock* overrides) {
    if (GpuContext* context = GpuContext::Current()) {
        Draw(context->cover, material, {.overrides = overrides});
    }
}

// The destination stays the current target afterwards, with no second target.
void Blit(const std::shared_ptr<Texture>& source, RenderTarget& destination, const Material* material) {
    if (source) source->CatchUp();
    PropertyBlock overrides;
    overrides.SetTexture(MainTexture, source);
    SetTarget(destination);
    DrawFullScreen(material ? *material : CopyMaterial(), &overrides);
}

void BlitInto(const std::shared_ptr<Texture>& source, RenderTarget& destination, PixelRect area) {
    if (source) source->CatchUp();
    PropertyBlock overrides;
    overrides.SetTexture(MainTexture, source);
    SetTarget(destination);
    Clear(Colour::Black());
    // Follows the clear, which ignores the viewport and so blackens the surroundings too. The
    // full-screen draw is then squeezed into the area.
    glViewport(area.x, area.y, area.width, area.height);
    DrawFullScreen(CopyMaterial(), &overrides);
}

void Finish() {
    if (IsAvailable()) {
        glFinish();
    }
}

DrawStatistics TakeStatistics() {
    // Reading also resets, so each call reports what was drawn since the one before.
    return IsAvailable() ? std::exchange(GpuContext::Current()->statistics, {}) : DrawStatistics{};
}

}  // namespace Graphics
