/*
 * Turns a model into the bytes of a binary glTF file. One writer gathers a JSON document and a
 * binary buffer side by side: each array is appended to the buffer and described in the document
 * by an index. Meshes collect material names as they are written, so materials follow them, and
 * the texture comes after all the accessors. The buffer's length is recorded once nothing more
 * will be added, and packing then joins both parts behind their headers.
 */
#include "bake/geometry/Model.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Bake {
namespace {

using Document = nlohmann::ordered_json;

// These are the numeric codes that glTF uses for component types, filters and wrapping.
constexpr int UNSIGNED_SHORT = 5123;
constexpr int UNSIGNED_INT = 5125;
constexpr int FLOAT = 5126;
constexpr int LINEAR = 9729;
constexpr int CLAMP_TO_EDGE = 33071;

Document ToList(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Writes the lowest byte first, as the format demands: 300 becomes 2C 01 00 00 in hexadecimal. The
// value must fit in 32 bits.
void AppendWord(std::string& bytes, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(value >> shift & 0xFF));
    }
}

// Serves for one model, as the document, buffer and material list keep growing from call to call.
class GlbWriter {
public:
    std::string Write(const Model& model) {
        m_document["asset"] = {{"version", "2.0"}, {"extras", {{"leftHanded", true}}}};
        m_document["scene"] = 0;
        WriteNodes(model);
        WriteSkin(model);
        for (const ModelMesh& mesh : model.Meshes) {
            WriteMesh(mesh);
        }
        for (const ModelClip& clip : model.Clips) WriteClip(clip);
        // Has to follow the meshes, which fill `m_materials` through MaterialIndex.
        for (const std::string& name : m_materials) WriteMaterial(name, model);
        // Has to follow everything that calls AddAccessor, because the picture takes a buffer view
        // without an accessor and would put the two lists out of step.
        if (!model.Texture.empty()) WriteTexture(model.Texture);
        m_document["buffers"].push_back({{"byteLength", m_buffer.size()}});
        return Pack();
    }

private:
    template <typename T>
    std::size_t AddAccessor(const std::vector<T>& values, const char* type, int componentType = FLOAT) {
        const std::size_t length = values.size() * sizeof(T);
        // Serves as the index of both the accessor and its buffer view, which holds while each
        // accessor adds exactly one view.
        const std::size_t index = m_document["accessors"].size();
        m_document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", m_buffer.size()}, {"byteLength", length}});
        m_document["accessors"].push_back(
            {{"bufferView", index}, {"componentType", componentType}, {"count", values.size()}, {"type", type}});
        // Copies the values as they lie in memory, so T must have no padding. The types used here
        // all take a multiple of four bytes, which keeps the next array aligned.
        m_buffer.append(reinterpret_cast<const char*>(values.data()), length);
        return index;
    }

    // The format requires the bounds of position data, blend shape deltas included. An empty list
    // throws at the first access.
    std::size_t AddPositions(const std::vector<Vec3>& positions) {
        Vec3 min = positions.at(0);
        Vec3 max = min;
        for (const Vec3& position : positions) {
            min = glm::min(min, position);
            max = glm::max(max, position);
        }
        const std::size_t index = AddAccessor(positions, "VEC3");
        m_document["accessors"][index].update({{"min", ToList(min)}, {"max", ToList(max)}});
        return index;
    }

    // The index is the name's place in order of first use. Write emits materials in that same
    // order, so the two agree.
    std::size_t MaterialIndex(const std::string& name) {
        if (std::ranges::find(m_materials, name) == m_materials.end()) {
            m_materials.push_back(name);
        }
        return static_cast<std::size_t>(std::ranges::find(m_materials, name) - m_materials.begin());
    }

    void WriteNodes(const Model& model) {
        for (std::size_t index = 0; index < model.Nodes.size(); ++index) {
            const ModelNode& node = model.Nodes[index];
            Document entry{{"name", node.Name},
                           {"translation", ToList(node.Position)},
                           {"rotation", {node.Rotation.x, node.Rotation.y, node.Rotation.z, node.Rotation.w}}};
            if (node.Mesh >= 0) {
                entry["mesh"] = node.Mesh;
                if (!model.Meshes.at(node.Mesh).Influences.empty()) {
                    // There is a single skin at most, so a mesh with influences needs a model
                    // whose BoneCount is above zero.
                    entry["skin"] = 0;
                }
            }
            m_document["nodes"].push_back(entry);
            if (node.Parent >= 0) {
                // The parent's entry must already be in the document, hence the rule that parents
                // come earlier. Each node adds one entry, so indices in the model and the file
                // match.
                m_document["nodes"][node.Parent]["children"].push_back(index);
            } else {
                m_document["scenes"][0]["nodes"].push_back(index);
            }
        }
    }

    void WriteSkin(const Model& model) {
        if (model.BoneCount == 0) {
            return;
        }
        std::vector<Mat4> bound;
        std::vector<Mat4> inverses;
        Document joints;
        for (int bone = 0; bone < model.BoneCount; ++bone) {
            const ModelNode& node = model.Nodes.at(bone);
            Mat4 local = glm::mat4_cast(node.Rotation);
            local[3] = Vec4(node.Position, 1.0f);
            // Builds each bone's transform in model space from its parent's. A root at height 1
            // with a child 0.5 above it puts the child at 1.5, and its inverse moves vertices down
            // by 1.5. A parent that comes later would throw here.
            bound.push_back(node.Parent >= 0 ? bound.at(node.Parent) * local : local);
            inverses.push_back(glm::inverse(bound.back()));
            // Joint numbers equal node numbers because the bones are the first nodes, so the bones
            // of an Influence need no translation.
            joints.push_back(bone);
        }
        const std::size_t accessor = AddAccessor(inverses, "MAT4");
        m_document["skins"].push_back({{"joints", joints}, {"inverseBindMatrices", accessor}});
    }

    Document WriteAttributes(const ModelMesh& mesh) {
        Document attributes{{"POSITION", AddPositions(mesh.Positions)}};
        if (!mesh.Normals.empty()) {
            attributes["NORMAL"] = AddAccessor(mesh.Normals, "VEC3");
        }
        if (!mesh.Uvs.empty()) {
            attributes["TEXCOORD_0"] = AddAccessor(mesh.Uvs, "VEC2");
        }
        if (!mesh.Colours.empty()) {
            attributes["COLOR_0"] = AddAccessor(mesh.Colours, "VEC4");
        }
        if (!mesh.Influences.empty()) {
            // The format keeps bones and weights in separate arrays, so the paired records are
            // split here.
            std::vector<std::array<std::uint16_t, 4>> bones;
            std::vector<Vec4> weights;
            for (const Influence& influence : mesh.Influences) {
                bones.push_back(influence.Bones);
                weights.push_back(influence.Weights);
            }
            attributes["JOINTS_0"] = AddAccessor(bones, "VEC4", UNSIGNED_SHORT);
            attributes["WEIGHTS_0"] = AddAccessor(weights, "VEC4");
        }
        return attributes;
    }

    void WriteMesh(const ModelMesh& mesh) {
        Document entry{{"name", mesh.Name}};
        // The attributes and blend shapes are written once and shared. Each submesh below copies
        // this primitive and differs only in its indices and material.
        Document primitive{{"attributes", WriteAttributes(mesh)}};
        for (const ModelMesh::BlendShape& shape : mesh.BlendShapes) {
            Document target{{"POSITION", AddPositions(shape.PositionDeltas)}};
            if (!shape.NormalDeltas.empty()) {
                target["NORMAL"] = AddAccessor(shape.NormalDeltas, "VEC3");
            }
            primitive["targets"].push_back(target);
            // The format has no field of its own for the names of blend shapes; putting them in
            // the mesh's extras is a common convention. They follow the order of the targets.
            entry["extras"]["targetNames"].push_back(shape.Name);
        }
        for (const ModelMesh::Submesh& submesh : mesh.Submeshes) {
            primitive["indices"] = AddAccessor(submesh.Indices, "SCALAR", UNSIGNED_INT);
            primitive["material"] = MaterialIndex(submesh.Material);
            entry["primitives"].push_back(primitive);
        }
        m_document["meshes"].push_back(entry);
    }

    void WriteMaterial(const std::string& name, const Model& model) {
        Document entry{{"name", name}};
        if (!model.Texture.empty()) entry["pbrMetallicRoughness"]["baseColorTexture"]["index"] = 0;
        // Materials missing from `Shadings` count as lit.
        const auto shading = model.Shadings.contains(name) ? model.Shadings.at(name) : ModelShading::Lit;
        if (shading == ModelShading::Glowing) {
            // With a black base colour, only the emission shows, and it takes its picture from
            // texture 0. A glowing material therefore needs a model that has a texture.
            entry["pbrMetallicRoughness"]["baseColorFactor"] = {0.0, 0.0, 0.0, 1.0};
            entry["emissiveFactor"] = {1.0, 1.0, 1.0};
            entry["emissiveTexture"]["index"] = 0;
        } else if (shading == ModelShading::Overlay) {
            entry["alphaMode"] = "BLEND";
            entry["extensions"]["KHR_materials_unlit"] = Document::object();
            // Assigned, not appended, so several overlays still list the extension once.
            m_document["extensionsUsed"] = {"KHR_materials_unlit"};
        }
        m_document["materials"].push_back(entry);
    }

    void WriteTexture(const std::string& png) {
        // The current number of views is the index of the one pushed next, so these two statements
        // must keep their order.
        m_document["images"].push_back({{"bufferView", m_document["bufferViews"].size()}, {"mimeType", "image/png"}});
        m_document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", m_buffer.size()}, {"byteLength", png.size()}});
        m_buffer.append(png);
        // Pads to four bytes after the true length was recorded: 10 bytes grow to 12, and 12 stay
        // 12. Pack relies on this, since it does not pad the buffer.
        m_buffer.resize((m_buffer.size() + 3) / 4 * 4);
        m_document["samplers"].push_back({{"minFilter", LINEAR}, {"wrapS", CLAMP_TO_EDGE}, {"wrapT", CLAMP_TO_EDGE}});
        m_document["textures"].push_back({{"source", 0}, {"sampler", 0}});
    }

    void WriteClip(const ModelClip& clip) {
        // Indexed by ModelChannel::Property, so the order must match that enum.
        static constexpr const char* PATHS[] = {"translation", "rotation", "scale"};
        Document entry{{"name", clip.Name}};
        for (const ModelChannel& channel : clip.Channels) {
            const std::size_t times = AddAccessor(channel.Times, "SCALAR");
            // The format requires the bounds of key times. Taking the first and last assumes that
            // the times ascend and that there is at least one.
            m_document["accessors"][times].update({{"min", {channel.Times.front()}}, {"max", {channel.Times.back()}}});
            const std::size_t values =
                channel.Animates == ModelChannel::Property::Rotation
                    ? AddAccessor(channel.Values, "VEC4")
                    : AddAccessor(std::vector<Vec3>(channel.Values.begin(), channel.Values.end()), "VEC3");
            const Document target{{"node", channel.Node}, {"path", PATHS[static_cast<int>(channel.Animates)]}};
            const std::size_t sampler = entry["samplers"].size();
            entry["channels"].push_back({{"sampler", sampler}, {"target", target}});
            // Names no interpolation, for which the format's default is linear.
            entry["samplers"].push_back({{"input", times}, {"output", values}});
        }
        m_document["animations"].push_back(entry);
    }

    std::string Pack() const {
        std::string text = m_document.dump();
        // The JSON chunk must end on a four-byte boundary and may be padded only with spaces: 101
        // characters become 104.
        text.resize((text.size() + 3) / 4 * 4, ' ');

        // The file header takes 12 bytes and each of the two chunk headers 8. With 104 bytes of
        // text and 40 of buffer, the whole file has 172.
        constexpr std::size_t HEADERS_LENGTH = 12 + 8 + 8;
        std::string file = "glTF";
        AppendWord(file, 2);
        AppendWord(file, HEADERS_LENGTH + text.size() + m_buffer.size());
        AppendWord(file, text.size());
        file.append("JSON").append(text);
        AppendWord(file, m_buffer.size());
        // The explicit length keeps the zero byte, which would otherwise end the string.
        return file.append("BIN\0", 4).append(m_buffer);
    }

    Document m_document;
    std::string m_buffer;
    std::vector<std::string> m_materials;
};

}  // namespace

std::size_t ModelMesh::TriangleCount() const {
    std::size_t indices = 0;
    for (const Submesh& submesh : Submeshes) {
        indices += submesh.Indices.size();
    }
    return indices / 3;
}

std::string Model::ToGlb() const {
    // A fresh writer for each call, so that nothing carries over from an earlier model.
    return GlbWriter().Write(*this);
}

}  // namespace Bake
