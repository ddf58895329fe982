#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/gpu/GpuProgram.h"
#include "engine/render/scene/MeshRenderer.h"

/// The same meshes through the same program, with nothing but the calls that OpenGL needs: what a frame of them costs
/// at the least, for a measure of the engine beside it.
class BareLoop {
public:
    explicit BareLoop(const std::vector<Handle<MeshRenderer>>& renderers)
        : m_program(Shader::Find("Lit")->Variant({}, false).Name()),
          m_modelLocation(glGetUniformLocation(m_program, "uModel")) {
        for (const auto& renderer : renderers) {
            if (!renderer->GetMesh() || !renderer->IsVisible()) continue;
            renderer->GetMesh()->Bind();
            Draw draw{.model = renderer->ModelMatrix()};
            glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &draw.vertexArray);
            for (int i = 0; i < renderer->GetMesh()->SubmeshCount(); ++i) {
                draw.submeshes.push_back(renderer->GetMesh()->Submesh(i));
            }
            m_draws.insert(m_draws.begin(), std::move(draw));  // The room last, as the engine would have it.
        }
    }

    void DrawFrame() const {
        // The whole window, whatever part the engine's last draw was held to, and that part again for its next.
        const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(m_program);
        for (const Draw& draw : m_draws) {
            glUniformMatrix4fv(m_modelLocation, 1, GL_FALSE, &draw.model[0].x);
            glBindVertexArray(draw.vertexArray);
            for (const IndexRange& range : draw.submeshes) {
                glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(range.first) * 4));
            }
        }
        glFinish();
        if (scissored) glEnable(GL_SCISSOR_TEST);
    }

    std::size_t Draws() const { return m_draws.size(); }

private:
    struct Draw {
        Mat4 model;
        std::vector<IndexRange> submeshes;
        GLint vertexArray = 0;
    };

    GLuint m_program;
    GLint m_modelLocation;
    std::vector<Draw> m_draws;
};
