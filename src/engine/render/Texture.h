#pragma once

#include "engine/base/Enum.h"
#include "engine/render/Image.h"
#include "engine/render/gpu/GpuObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataNode;

enum class TextureFilter { Nearest, Linear };
VELMORA_ENUM(TextureFilter, Nearest, Linear)

enum class TextureWrap { Clamp, Repeat };
VELMORA_ENUM(TextureWrap, Clamp, Repeat)

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
};

/// Pixels that a shader samples: one image, or an array of equal ones (a `sampler2DArray`). They stay in main memory
/// and reach the GPU when next drawn, so a texture can be made and changed without a window. Values are sampled as they
/// are stored; a single-channel texture samples as white with that channel for alpha, like any other sprite.
class Texture {
public:
    explicit Texture(Image image, TextureOptions options = {});
    explicit Texture(std::vector<Image> layers, TextureOptions options = {});
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Keeps a PNG or JPEG file as it is until its pixels are needed. Null if the bytes are not one; a file that is
    /// damaged past its header is logged later, and leaves the texture blank.
    static std::shared_ptr<Texture> FromFile(std::string bytes, TextureOptions options = {});
    /// A baked PNG file, by its path without the extension.
    static std::shared_ptr<Texture> LoadAsset(const std::string& name);
    /// The same with options: `{image: textures/Planks, wrap: Repeat, filter: Linear, mipmaps: true}`.
    static std::shared_ptr<Texture> FromData(const DataNode& data);

    /// What a shader samples where no texture was given.
    static const std::shared_ptr<Texture>& White();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int Width() const { return m_size.width; }
    int Height() const { return m_size.height; }
    PixelSize Size() const { return m_size; }
    int LayerCount() const { return static_cast<int>(m_layers.size()); }

    /// Starts decoding its file on another thread. The next use of the pixels waits for that, and ends `IsDecoding`.
    void DecodeAhead();
    bool IsDecoding() const;
    /// How many pictures are being decoded ahead on other threads, of every texture.
    static int DecodesRunning();
    /// The pixels in main memory. A render target has none: use `ReadPixels`.
    const Image& Pixels(int layer = 0) const;
    virtual Image ReadPixels() const { return Pixels(); }

    /// Replaces a layer. Only a texture that is not an array may change its size or format this way.
    void SetPixels(Image image, int layer = 0);
    /// Overwrites a part; only the rows that changed are uploaded again.
    void Update(const Image& patch, int x, int y, int layer = 0);

    /// Goes up whenever the pixels may have changed: a change of its own, or a drawing into a render target.
    std::uint32_t Version() const { return m_version; }

    /// For the renderer: does any drawing into the texture that was put off.
    virtual void CatchUp() const {}
    /// For the renderer: uploads what changed and binds the texture to the active unit.
    virtual void Bind() const;

protected:
    Texture(PixelSize size, TextureOptions options);

    void MarkDrawn() const { ++m_version; }

    /// Makes empty storage and leaves it bound.
    void Allocate(PixelFormat format) const { Allocate(m_texture, format); }
    /// The same in another object, which then samples as this texture would.
    void Allocate(GpuObject& object, PixelFormat format) const;

    mutable GpuObject m_texture;

private:
    struct EncodedFile;

    std::vector<Image>& Layers() const;
    Image& LayerToChange(int layer);
    unsigned BindPoint() const;
    bool MakesLevels() const;
    void MarkChanged(int firstRow, int endRow) const;
    void UploadChangedRows() const;

    std::string m_name;
    PixelSize m_size;
    TextureOptions m_options;
    mutable std::vector<Image> m_layers;
    /// The smaller levels of a decoded picture with mipmaps, from half its size down, until they are uploaded.
    mutable std::vector<Image> m_smallerLevels;
    /// While it has one, the pixels are dropped once uploaded, and decoded again if anyone asks for them.
    std::unique_ptr<EncodedFile> m_file;
    bool m_isArray = false;
    mutable int m_firstChangedRow = 0;
    mutable int m_endChangedRow = 0;
    mutable std::uint32_t m_version = 0;
};
