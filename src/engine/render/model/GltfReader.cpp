/*
 * Turns the bytes of a binary glTF file into a Model, parsing them on the spot or taking a parse
 * that ReadAhead began on another thread. GltfReader then builds materials, meshes and clips, and
 * last the nodes, which take their meshes from the model so far. Accessors are widened to floats
 * first, whatever their stored type. Unless the asset is marked leftHanded, x is mirrored, and
 * positions, turns, matrices and triangle winding must all follow suit. Standard exceptions on the
 * way leave FromGltf as a ContentError that names the file.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <map>
#include <numeric>
#include <set>
#include <thread>
#include <variant>

#include <fmt/format.h>
#include <tiny_gltf.h>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/DataNode.h"
#include "engine/base/Files.h"
#include "engine/base/Statics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/model/MeshDeformation.h"
#include "engine/render/model/Model.h"

namespace {

// Indices come from the file, so each is checked: -1 becomes a huge size_t and throws like one
// past the end.
template <class T>
const T& At(const std::vector<T>& list, int index) {
    return list.at(static_cast<size_t>(index));
}

template <class Stored>
double ReadAs(const unsigned char* bytes, bool normalised) {
    Stored value;
    // Copied rather than cast, since the bytes need not be aligned for the type.
    std::memcpy(&value, bytes, sizeof(value));
    // Normalised integers are divided by the type's greatest value: an unsigned byte of 255 gives
    // 1. A signed byte of -128 would give about -1.008, hence the floor at -1.
    return normalised ? std::max(value / static_cast<double>(std::numeric_limits<Stored>::max()), -1.0) : value;
}

double ReadNumber(const unsigned char* bytes, int componentType, bool normalised) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, normalised);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, normalised);
        case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, normalised);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, normalised);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
        default: throw std::runtime_error("an accessor has an unknown component type");
    }
}

// A short or empty list keeps the rest of the fallback: three numbers for a translation leave w as
// it was given, and no numbers at all give the fallback itself.
Vec4 ToVec4(const std::vector<double>& numbers, Vec4 fallback) {
    for (size_t i = 0; i < std::min<size_t>(numbers.size(), 4); ++i) fallback[int(i)] = static_cast<float>(numbers[i]);
    return fallback;
}

// Alpha is a coverage and not a light level, so it is passed on unconverted.
Colour FromLinear(Vec4 colour) {
    return {Maths::LinearToSrgb(colour.r), Maths::LinearToSrgb(colour.g), Maths::LinearToSrgb(colour.b), colour.a};
}

// An unnamed part is called by its kind and index, so the third mesh is "Mesh2". Bones, tracks and
// nodes all ask for a node's name with the kind "Node", and so agree on it even where the file
// gives none.
template <class Part>
std::string NameOf(const std::vector<Part>& parts, int index, std::string_view kind) {
    return At(parts, index).name.empty() ? fmt::format("{}{}", kind, index) : At(parts, index).name;
}

/// Leaves an image's file bytes as they are, for our own decoder.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    image->image.assign(bytes, bytes + size);
    return true;
}

/// What the file holds, or why it cannot be read. It needs nothing else, and so may be parsed on any thread.
std::variant<tinygltf::Model, std::string> Parse(std::string_view bytes) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepEncoded, nullptr);
    tinygltf::Model file;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, reinterpret_cast<const uint8_t*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        return error;
    }
    return file;
}

/// Files parsed on threads of their own, by their paths, until they are loaded. A file is taken only if its bytes are
/// still those that were parsed.
struct FilesReadAhead {
    // The bytes are kept beside the parse so that TakeReadAhead can compare them with those being
    // loaded.
    struct File {
        std::string bytes;
        std::variant<tinygltf::Model, std::string> parsed;
    };

    std::map<std::string, std::shared_future<std::shared_ptr<File>>, std::less<>> files;
    /// Each waits, as it goes, for the files that it has left.
    std::vector<std::future<void>> workers;
};
Resettable<FilesReadAhead> s_readAhead;
/// Each reads and parses the next file left. More would gain nothing on a busy machine, and slow the rest of the start
/// with them: every thread allocates from the one heap.
constexpr size_t MostThreadsReadingAhead = 2;

// Waits if the file is still being read. The entry is erased whether or not it proves usable, so a
// second load of the same path parses its bytes afresh.
std::optional<tinygltf::Model> TakeReadAhead(std::string_view path, std::string_view bytes) {
    const auto found = s_readAhead->files.find(path);
    if (found == s_readAhead->files.end()) return std::nullopt;
    const std::shared_ptr<FilesReadAhead::File> file = found->second.get();
    s_readAhead->files.erase(found);
    auto* parsed = std::get_if<tinygltf::Model>(&file->parsed);
    // A failed parse is treated like a missing one: FromGltf then parses the bytes itself and
    // reports the error from there.
    if (!parsed || file->bytes != bytes) return std::nullopt;
    return std::move(*parsed);
}

// Serves for one file and one call of Read, which moves the finished model out.
class GltfReader {
public:
    explicit GltfReader(tinygltf::Model file) : m_file(std::move(file)) {
        // The presence of the key decides, not its value.
        m_mirrored = !m_file.asset.extras.Has("leftHanded");
    }

    Model Read() {
        for (int i = 0; i < std::ssize(m_file.materials); ++i) {
            m_model.materials.emplace_back(MaterialName(i), ReadMaterial(At(m_file.materials, i)));
        }
        // Stands after the file's own materials, under the name that MaterialName gives for index
        // -1, so that primitives without a material still find one.
        m_model.materials.emplace_back(MaterialName(-1), ReadMaterial({}));
        // The list keeps the file's order, as ReadNode looks its mesh up by the file's index.
        for (int i = 0; i < std::ssize(m_file.meshes); ++i) {
            m_model.meshes.emplace_back(NameOf(m_file.meshes, i, "Mesh"), ReadMesh(i));
        }
        for (int i = 0; i < std::ssize(m_file.animations); ++i) {
            m_model.clips.emplace_back(NameOf(m_file.animations, i, "Clip"), ReadClip(i));
        }
        if (!m_file.scenes.empty()) {
            // A file that names no default scene has -1 here and shows its first scene. One
            // without scenes yields a model without roots.
            for (const int node : At(m_file.scenes, std::max(m_file.defaultScene, 0)).nodes) {
                m_model.roots.push_back(ReadNode(node));
            }
        }
        return std::move(m_model);
    }

private:
    /// Where numbers lie in a buffer view, and how they are stored.
    struct Run {
        int view;
        // In bytes from the start of the view, whereas `count` is in elements.
        size_t offset;
        size_t count;
        int componentType;
        int components;
        bool normalised = false;
    };

    // Returns the numbers in one flat list, element after element, so that component c of element
    // e lies at e * components + c.
    std::vector<float> ReadRun(const Run& run) const {
        const auto& view = At(m_file.bufferViews, run.view);
        const auto& data = At(m_file.buffers, view.buffer).data;
        const auto size = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(uint32_t(run.componentType)));
        const size_t elementSize = size * static_cast<size_t>(run.components);
        // A stride of zero means that the elements are packed with no gap.
        const size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        const size_t start = view.byteOffset + run.offset;
        // Zero must leave here, since `count - 1` below would wrap round.
        if (run.count == 0) return {};
        // `start` is tested first so that the subtraction cannot wrap, and `count` is bounded
        // before it is multiplied. The last element needs its own size but not a full stride: 3
        // elements of 12 bytes at a stride of 32 need 2 * 32 + 12 = 76 bytes, not 96.
        if (start > data.size() || run.count > data.size() ||
            (run.count - 1) * stride + elementSize > data.size() - start) {
            throw std::runtime_error("an accessor runs past the end of its buffer");
        }
        std::vector<float> numbers;
        numbers.reserve(run.count * static_cast<size_t>(run.components));
        for (size_t element = 0; element < run.count; ++element) {
            for (size_t at = 0; at < elementSize; at += size) {
                const auto* bytes = &data[start + element * stride + at];
                numbers.push_back(static_cast<float>(ReadNumber(bytes, run.componentType, run.normalised)));
            }
        }
        return numbers;
    }

    // An accessor without a buffer view starts as zeros. Sparse values are then written over
    // whichever numbers were read.
    std::vector<float> ReadNumbers(int index) const {
        const auto& accessor = At(m_file.accessors, index);
        const int components = tinygltf::GetNumComponentsInType(uint32_t(accessor.type));
        const auto width = static_cast<size_t>(components);
        const auto read = [&](int view, size_t offset, size_t count) {
            return ReadRun({view, offset, count, accessor.componentType, components, accessor.normalized});
        };
        auto numbers = accessor.bufferView >= 0 ? read(accessor.bufferView, accessor.byteOffset, accessor.count)
                                                : std::vector<float>(accessor.count * width);
        if (const auto& sparse = accessor.sparse; sparse.isSparse) {
            const auto count = static_cast<size_t>(sparse.count);
            const auto places = ReadRun(
                {sparse.indices.bufferView, size_t(sparse.indices.byteOffset), count, sparse.indices.componentType, 1});
            const auto values = read(sparse.values.bufferView, size_t(sparse.values.byteOffset), count);
            for (size_t i = 0; i < values.size(); ++i) {
                // Each place names an element, not a number. With width 3, i = 7 is component 1 of
                // the third value, so if its place is 5 it goes to 5 * 3 + 1 = 16. A place beyond
                // the accessor throws.
                numbers.at(static_cast<size_t>(places[i / width]) * width + i % width) = values[i];
            }
        }
        return numbers;
    }

    /// Components that the accessor lacks, or all of them if there is none, come from `fallback`.
    std::vector<Vec4> ReadVectors(int accessor, size_t count, Vec4 fallback = Vec4(0)) const {
        std::vector<Vec4> vectors(count, fallback);
        if (accessor < 0 || count == 0) return vectors;
        const auto numbers = ReadNumbers(accessor);
        // The width follows from the data: 300 numbers for 100 vertices make 3 a vertex. A colour
        // stored as three components thus keeps the fallback's alpha.
        const size_t width = numbers.size() / count;
        // The counts must agree for that width to mean anything, and more than four components
        // would overrun a Vec4.
        if (At(m_file.accessors, accessor).count != count || width > 4) {
            throw std::runtime_error("an accessor has the wrong size");
        }
        for (size_t i = 0; i < count; ++i) std::copy_n(&numbers[i * width], width, &vectors[i].x);
        return vectors;
    }

    std::vector<Vec4> ReadAttribute(const std::map<std::string, int>& attributes, const std::string& name, size_t count,
                                    Vec4 fallback = Vec4(0)) const {
        const auto found = attributes.find(name);
        // An attribute that the file lacks is passed on as -1, which ReadVectors answers with
        // nothing but the fallback.
        return ReadVectors(found == attributes.end() ? -1 : found->second, count, fallback);
    }

    Vec3 Point(Vec4 point) const { return {m_mirrored ? -point.x : point.x, point.y, point.z}; }
    // Mirroring x keeps the x and w of a quaternion and reverses y and z: a turn about y of (0,
    // 0.7, 0, 0.7) becomes (0, -0.7, 0, 0.7), the same angle the other way.
    Vec4 Turn(Vec4 rotation) const { return m_mirrored ? rotation * Vec4(1, -1, -1, 1) : rotation; }
    // The mirror is its own inverse, so it stands on both sides: the matrix then takes mirrored
    // points to mirrored points. A translation of (2, 3, 4) becomes (-2, 3, 4). Without mirroring,
    // Point gives (1, 1, 1) and nothing changes.
    Mat4 Matrix(const Mat4& matrix) const {
        const Mat4 mirror = glm::scale(Mat4(1), Point(Vec4(1)));
        return mirror * matrix * mirror;
    }

    std::string MaterialName(int index) const {
        return index < 0 ? "Default" : NameOf(m_file.materials, index, "Material");
    }

    // Materials that name the same texture index share one Texture. The reference into the map
    // stays valid while the entry is filled in.
    std::shared_ptr<Texture> ReadTexture(int index) {
        auto& texture = m_textures[index];
        if (texture) return texture;
        const auto& source = At(m_file.textures, index);
        const auto& bytes = At(m_file.images, source.source).image;
        TextureOptions options{.wrap = TextureWrap::Repeat, .mipmaps = true};
        if (source.sampler >= 0) {
            const auto& sampler = At(m_file.samplers, source.sampler);
            // The horizontal wrap stands for both directions, and modes other than clamping
            // repeat.
            if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) options.wrap = TextureWrap::Clamp;
            // Only plain linear minification turns mipmaps off. A sampler that states no filter
            // keeps them.
            options.mipmaps = sampler.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
        }
        // The loader was told to keep images encoded, so these are the bytes of the PNG or JPEG
        // itself and not pixels.
        texture = Texture::FromFile({bytes.begin(), bytes.end()}, options);
        if (!texture) throw std::runtime_error("an image is not an embedded PNG or JPEG");
        // A model is read when its scene loads, some frames before it is first drawn.
        texture->DecodeAhead();
        return texture;
    }

    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) {
        const bool unlit = source.extensions.contains("KHR_materials_unlit");
        auto material = std::make_shared<Material>(Shader::Find(unlit ? "Unlit" : "Lit"));
        // glTF gives its factors in linear light, hence the conversion to sRGB for both colours.
        material->SetColour("_Colour", FromLinear(ToVec4(source.pbrMetallicRoughness.baseColorFactor, Vec4(1))));
        material->SetColour("_Emission", FromLinear(ToVec4(source.emissiveFactor, Vec4(0))));
        if (const int index = source.pbrMetallicRoughness.baseColorTexture.index; index >= 0) {
            material->SetTexture("_MainTex", ReadTexture(index));
            material->SetKeyword("TEXTURED", true);
        }
        // An occlusion texture on the second set of coordinates is taken as a light map. One on
        // the first set is ignored.
        if (source.occlusionTexture.index >= 0 && source.occlusionTexture.texCoord == 1) {
            material->SetTexture("_LightMap", ReadTexture(source.occlusionTexture.index));
            material->SetKeyword("LIGHT_MAP", true);
        }
        // This replaces the whole state, so it must come before the cull mode is set, which it
        // would otherwise undo. Masked materials are blended here too.
        if (source.alphaMode != "OPAQUE") material->State() = {.blend = BlendMode::Alpha, .depthWrite = false};
        if (source.doubleSided) material->State().cull = CullMode::None;
        return material;
    }

    // Primitives are laid end to end in one vertex list and one index list, with a submesh for
    // each. The bones are read first because AddInfluences checks joints against them and does
    // nothing if there are none.
    std::shared_ptr<Mesh> ReadMesh(int index) const {
        const auto& source = At(m_file.meshes, index);
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(NameOf(m_file.meshes, index, "Mesh"));
        auto deformation = std::make_shared<MeshDeformation>();
        deformation->bones = ReadBones(index);

        std::map<std::map<std::string, int>, uint32_t> firstVertices;  // Primitives may share their vertices.
        std::vector<IndexRange> submeshes;
        for (const auto& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw std::runtime_error("a mesh is not made of triangles");
            const size_t count = At(m_file.accessors, primitive.attributes.at("POSITION")).count;
            // The size is taken before any vertex is added, and so is the index of the primitive's
            // first vertex. Primitives with the very same accessors get the earlier start and add
            // no vertices.
            const auto [first, isNew] = firstVertices.emplace(primitive.attributes, mesh->Vertices().size());
            if (isNew) {
                AddVertices(primitive, count, mesh->EditVertices());
                // Influences are appended in step with the vertices, so that entry i of either
                // list is about the same vertex.
                AddInfluences(primitive, count, *deformation);
                AddBlendShapes(source, primitive, first->second, count, *deformation);
            }
            // One submesh for each primitive, in file order, which is the order in which ReadNode
            // lists the materials.
            submeshes.push_back(AddIndices(primitive, first->second, count, mesh->EditIndices()));
        }
        mesh->SetSubmeshes(std::move(submeshes));

        // Needs the finished vertex list, and so waits until the loop is done.
        if (!deformation->bones.empty()) deformation->MeasureReach(mesh->Vertices());
        if (!deformation->bones.empty() || !deformation->blendShapes.empty()) mesh->SetDeformation(deformation);
        return mesh;
    }

    void AddVertices(const tinygltf::Primitive& primitive, size_t count, std::vector<Vertex>& vertices) const {
        const auto positions = ReadAttribute(primitive.attributes, "POSITION", count);
        // Without normals, vertices face up. Without colours they are white, which leaves a tint
        // unchanged.
        const auto normals = ReadAttribute(primitive.attributes, "NORMAL", count, {0, 1, 0, 0});
        const auto colours = ReadAttribute(primitive.attributes, "COLOR_0", count, Vec4(1));
        const auto uvs = ReadAttribute(primitive.attributes, "TEXCOORD_0", count);
        const auto secondUvs = ReadAttribute(primitive.attributes, "TEXCOORD_1", count);
        for (size_t i = 0; i < count; ++i) {
            vertices.push_back({Point(positions[i]), Point(normals[i]), Colour32::From(FromLinear(colours[i])),
                                Vec2(uvs[i].x, 1 - uvs[i].y), Vec2(secondUvs[i].x, 1 - secondUvs[i].y)});
        }
    }

    // A primitive without indices uses its vertices in order, as if they were numbered from 0 to
    // vertexCount - 1.
    IndexRange AddIndices(const tinygltf::Primitive& primitive, uint32_t firstVertex, size_t vertexCount,
                          std::vector<uint32_t>& indices) const {
        std::vector<float> corners(vertexCount);
        std::iota(corners.begin(), corners.end(), 0.0f);
        if (primitive.indices >= 0) corners = ReadNumbers(primitive.indices);
        // Mirroring turns triangles inside out, and reversing the whole list turns them back: 0 1
        // 2 3 4 5 becomes 5 4 3 2 1 0, two triangles with their winding reversed. The triangles
        // also change places, which does no harm within a submesh.
        if (m_mirrored) std::ranges::reverse(corners);
        const IndexRange range{static_cast<int>(indices.size()), static_cast<int>(corners.size())};
        for (const float corner : corners) {
            // Written as a negation so that NaN, possible if the indices are stored as floats, is
            // refused too. The bound is the primitive's own count, as `firstVertex` is added only
            // afterwards.
            if (!(corner >= 0 && corner < static_cast<float>(vertexCount))) {
                throw std::runtime_error("a triangle names a vertex that its mesh lacks");
            }
            indices.push_back(firstVertex + static_cast<uint32_t>(corner));
        }
        return range;
    }

    std::vector<MeshDeformation::Bone> ReadBones(int mesh) const {
        // A spare mesh that no node shows, but that has weights, belongs to the file's first rig.
        const auto user = std::ranges::find(m_file.nodes, mesh, &tinygltf::Node::mesh);
        // The first primitive speaks for the whole mesh, and the first node that uses the mesh
        // picks the skin. If that node has none, the mesh is rigid despite its weights.
        const bool hasWeights = At(m_file.meshes, mesh).primitives.at(0).attributes.contains("JOINTS_0");
        const int index = user != m_file.nodes.end() ? user->skin : 0;
        if (!hasWeights || index < 0) return {};

        const auto& skin = At(m_file.skins, index);
        const auto matrices =
            skin.inverseBindMatrices >= 0 ? ReadNumbers(skin.inverseBindMatrices) : std::vector<float>();
        std::vector<MeshDeformation::Bone> bones;
        for (const int joint : skin.joints) {
            Mat4 bindPose(1);
            // Sixteen floats for each bone, so bone 2 starts at 32. A bone for which the list is
            // too short keeps the identity as its bind pose.
            const size_t first = bones.size() * 16;
            if (first + 16 <= matrices.size()) std::memcpy(&bindPose[0].x, &matrices[first], sizeof(Mat4));
            // The order of the skin's joints must be kept, since the vertices refer to bones by
            // their place in it.
            bones.push_back({NameOf(m_file.nodes, joint, "Node"), Matrix(bindPose)});
        }
        return bones;
    }

    void AddInfluences(const tinygltf::Primitive& primitive, size_t count, MeshDeformation& deformation) const {
        if (deformation.bones.empty()) return;
        const auto joints = ReadAttribute(primitive.attributes, "JOINTS_0", count);
        // A primitive that lacks both attributes in a skinned mesh follows bone 0 at full weight.
        const auto weights = ReadAttribute(primitive.attributes, "WEIGHTS_0", count, {1, 0, 0, 0});
        for (size_t i = 0; i < count; ++i) {
            std::array order{0, 1, 2, 3};
            // Puts the heaviest influence first: weights of 0.1, 0.6, 0 and 0.3 give the order 1,
            // 3, 0, 2. Equal weights keep the file's order.
            std::ranges::stable_sort(order, std::greater(), [&](int slot) { return weights[i][slot]; });
            const float total = glm::dot(weights[i], Vec4(1));
            auto& influences = deformation.influences.emplace_back();
            for (int slot = 0; slot < 4; ++slot) {
                const float joint = joints[i][order[size_t(slot)]];
                // Checked for slots of no weight as well, so that each stored bone index exists.
                if (!(joint >= 0 && joint < static_cast<float>(deformation.bones.size()))) {
                    throw std::runtime_error("a vertex follows a bone that its skin lacks");
                }
                influences.bones[size_t(slot)] = static_cast<uint16_t>(joint);
                // Makes the weights add up to 1: 2, 1, 1, 0 become 0.5, 0.25, 0.25, 0. If all are
                // zero, the division is left out and the initial weights stay.
                if (total > 0) influences.weights[slot] = weights[i][order[size_t(slot)]] / total;
            }
        }
    }

    // Meshes and animation tracks both name shapes through here, which is how a track finds its
    // shape. A shape beyond the end of the list of names is called by its index.
    static std::string BlendShapeName(const tinygltf::Mesh& mesh, size_t index) {
        if (mesh.extras.Has("targetNames") && index < mesh.extras.Get("targetNames").ArrayLen()) {
            return mesh.extras.Get("targetNames").Get(static_cast<int>(index)).Get<std::string>();
        }
        return fmt::format("Shape{}", index);
    }

    void AddBlendShapes(const tinygltf::Mesh& mesh, const tinygltf::Primitive& primitive, uint32_t firstVertex,
                        size_t count, MeshDeformation& deformation) const {
        for (size_t shape = 0; shape < primitive.targets.size(); ++shape) {
            // Shapes belong to the mesh, not the primitive: the first primitive to reach a shape
            // adds it, and later ones append their offsets to it.
            if (shape == deformation.blendShapes.size()) {
                deformation.blendShapes.push_back({BlendShapeName(mesh, shape), {}});
            }
            const auto positions = ReadAttribute(primitive.targets[shape], "POSITION", count);
            const auto normals = ReadAttribute(primitive.targets[shape], "NORMAL", count);
            for (uint32_t i = 0; i < count; ++i) {
                // Vertices that a shape does not move are left out, so each offset carries its
                // index in the mesh's whole vertex list.
                if (positions[i] == Vec4(0) && normals[i] == Vec4(0)) continue;
                deformation.blendShapes[shape].offsets.push_back(
                    {firstVertex + i, Point(positions[i]), Point(normals[i])});
            }
        }
    }

    Model::Node ReadNode(int index) {
        // Besides shared children, this stops a cycle of nodes, which would otherwise recurse
        // without end.
        if (!m_visited.insert(index).second) throw std::runtime_error("a node has two parents");
        const auto& source = At(m_file.nodes, index);
        Model::Node node;
        node.name = NameOf(m_file.nodes, index, "Node");
        node.position = Point(ToVec4(source.translation, Vec4(0)));
        const Vec4 turn = Turn(ToVec4(source.rotation, {0, 0, 0, 1}));
        // Quat takes w first, while glTF stores it last.
        node.rotation = Quat(turn.w, turn.x, turn.y, turn.z);
        node.scale = ToVec4(source.scale, Vec4(1));
        // A matrix takes the place of the separate position, rotation and scale. It is listed by
        // columns, so number 13 is column 3, row 1: the y of the translation.
        if (source.matrix.size() == 16) {
            Mat4 matrix;
            for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = static_cast<float>(At(source.matrix, i));
            matrix = Matrix(matrix);
            node.position = matrix[3];
            // The lengths of the columns are the scale. Dividing it out leaves unit columns, which
            // quat_cast needs to find the rotation.
            node.scale = {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
            node.rotation = glm::quat_cast(glm::scale(matrix, 1.0f / node.scale));
        }
        if (source.mesh >= 0) {
            node.mesh = At(m_model.meshes, source.mesh).second;
            for (const auto& primitive : At(m_file.meshes, source.mesh).primitives) {
                // Materials are referred to by name, and -1 leads to the default one.
                node.materials.push_back(MaterialName(primitive.material));
            }
        }
        for (const int child : source.children) node.children.push_back(ReadNode(child));
        return node;
    }

    std::shared_ptr<AnimationClip> ReadClip(int index) const {
        const auto& source = At(m_file.animations, index);
        std::vector<AnimationTrack> tracks;
        for (const auto& channel : source.channels) AddTracks(channel, At(source.samplers, channel.sampler), tracks);
        return std::make_shared<AnimationClip>(NameOf(m_file.animations, index, "Clip"), std::move(tracks));
    }

    void AddTracks(const tinygltf::AnimationChannel& channel, const tinygltf::AnimationSampler& sampler,
                   std::vector<AnimationTrack>& tracks) const {
        const auto times = ReadNumbers(sampler.input);
        const auto numbers = ReadNumbers(sampler.output);
        // A spline's key is an in-tangent, a value and an out-tangent. Only the values are kept.
        const size_t parts = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        // Ruling out an empty list also keeps the division below from dividing by zero.
        if (times.empty() || !std::ranges::is_sorted(times)) throw std::runtime_error("a channel's times are wrong");
        // Numbers in one value: a spline of 5 rotation keys has 60 numbers, and 60 / 5 / 3 = 4.
        // For weights it is the number of shapes.
        const size_t width = numbers.size() / times.size() / parts;

        // Makes one track from `components` numbers of each value, starting at `first`. `convert`
        // runs once for each key in order of time, on which the rotation case depends.
        const auto add = [&](std::string property, size_t first, size_t components, auto convert) {
            AnimationTrack track{NameOf(m_file.nodes, channel.target_node, "Node"), std::move(property), {}};
            for (size_t key = 0; key < times.size(); ++key) {
                Vec4 value(0);
                for (size_t i = 0; i < components; ++i) {
                    // `parts / 2` is 1 for a spline, which skips the in-tangent, and 0 otherwise.
                    // Key 2 of a rotation spline starts at (2 * 3 + 1) * 4 = 28.
                    value[int(i)] = numbers.at((key * parts + parts / 2) * width + first + i);
                }
                track.keys.Add({.time = times[key], .value = convert(value), .jumps = sampler.interpolation == "STEP"});
            }
            tracks.push_back(std::move(track));
        };
        if (channel.target_path == "translation") {
            add("position", 0, 3, [&](Vec4 value) { return Vec4(Point(value), 0); });
        } else if (channel.target_path == "scale") {
            add("scale", 0, 3, std::identity());
        } else if (channel.target_path == "rotation") {
            // Of the two quaternions for a rotation, the one nearer to the last key turns the short way round.
            Vec4 last(0);
            // `last` starts at zero, so the first key is kept as it is. After (0, 0, 0, 1), a key
            // of (0, 0, 0, -1) has a dot product of -1 and is negated. `last` holds the value
            // before Turn, as the file's keys are compared with each other unmirrored.
            add("quaternion", 0, 4,
                [&](Vec4 value) { return Turn(last = glm::dot(value, last) < 0 ? -value : value); });
        } else if (channel.target_path == "weights") {
            const auto& mesh = At(m_file.meshes, At(m_file.nodes, channel.target_node).mesh);
            // Each key holds the weights of all shapes side by side, so with 3 shapes the weight
            // of shape 2 at key 1 is number 1 * 3 + 2 = 5. Each shape gets its own track.
            for (size_t shape = 0; shape < width; ++shape) {
                add("blendShape." + BlendShapeName(mesh, shape), shape, 1,
                    [](Vec4 value) { return value * MeshDeformation::FullWeight; });
            }
        }
    }

    tinygltf::Model m_file;
    bool m_mirrored = false;
    Model m_model;
    std::map<int, std::shared_ptr<Texture>> m_textures;
    // Nodes already placed in the tree, by their index in the file.
    std::set<int> m_visited;
};

}  // namespace

Model Model::FromGltf(std::string_view bytes, std::string_view file) {
    try {
        if (auto ahead = TakeReadAhead(file, bytes)) return GltfReader(std::move(*ahead)).Read();
        auto parsed = Parse(bytes);
        if (const auto* error = std::get_if<std::string>(&parsed)) throw std::runtime_error(*error);
        return GltfReader(std::move(std::get<tinygltf::Model>(parsed))).Read();
    } catch (const std::exception& error) {
        throw ContentError(fmt::format("{}: not a usable glTF model: {}", file, error.what()));
    }
}

// Returns without waiting for the files. The threads touch only the shared Work and never the map,
// which has no lock, so this, ForgetReadAhead and the loading of models belong on one thread.
void Model::ReadAhead(const std::vector<std::string>& names) {
    using File = FilesReadAhead::File;
    struct Work {
        std::vector<std::pair<std::string, std::promise<std::shared_ptr<File>>>> files;
        // The next file that no thread has claimed. The list itself is complete before the first
        // thread starts and does not grow after.
        std::atomic<size_t> next{0};
    };
    const auto work = std::make_shared<Work>();
    for (const std::string& name : names) {
        std::string path = name + ".glb";
        // A path already waiting is not read twice. The path must match the file name given to
        // FromGltf exactly to be found again.
        if (s_readAhead->files.contains(path)) continue;
        auto& [_, promise] = work->files.emplace_back(path, std::promise<std::shared_ptr<File>>());
        s_readAhead->files.emplace(std::move(path), promise.get_future().share());
    }
    // The threads read the content folder itself, as the sources mounted meanwhile are not theirs to touch: a mounted
    // file that differs is found different when it is loaded.
    const size_t cores = std::max(std::thread::hardware_concurrency(), 2u);
    const size_t threads = std::min({MostThreadsReadingAhead, cores - 1, work->files.size()});
    for (size_t thread = 0; thread < threads; ++thread) {
        // The threads share ownership of the work, which outlives this call. The folder is looked
        // up here, on the calling thread.
        s_readAhead->workers.push_back(std::async(std::launch::async, [work, folder = Files::ContentFolder()] {
            // The atomic increment gives each index to a single thread, so no two threads touch
            // the same file or promise.
            for (size_t i = work->next++; i < work->files.size(); i = work->next++) {
                auto& [path, promise] = work->files[i];
                auto file = std::make_shared<File>();
                // Whatever fails here fails again, and is told, where the model is loaded.
                try {
                    if (auto bytes = Files::Read(folder / path)) {
                        file->bytes = std::move(*bytes);
                        file->parsed = Parse(file->bytes);
                    } else {
                        file->parsed = "there is no such file in the content folder";
                    }
                } catch (const std::exception& error) {
                    file->parsed = error.what();
                }
                // Set after a failure too, since TakeReadAhead waits for it.
                promise.set_value(std::move(file));
            }
        }));
    }
}

void Model::ForgetReadAhead() {
    s_readAhead->files.clear();
    // Destroying a future from std::async waits for its thread, so this blocks until the workers
    // have gone through all the files still left in their list.
    s_readAhead->workers.clear();
}
