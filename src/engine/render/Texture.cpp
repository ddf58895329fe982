/*
 * Keeps a picture in memory and on the GPU, and moves it there as late as possible. A texture from
 * a file starts with only its measured size; `Layers` decodes the pixels when something needs
 * them, or collects what `DecodeAhead` began on another thread. Changes go through `LayerToChange`
 * and widen one range of rows, which the next `Bind` uploads. After an upload, a file's pixels are
 * dropped, as its bytes can give them again, while pixels that were set or changed stay in memory.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include "engine/base/Console.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <future>
#include <iterator>
#include <stdexcept>

namespace {

// `storage` is the sized format that the texture is allocated with, `layout` the order of the
// channels in the uploaded bytes. OpenGL ES accepts only matching pairs.
struct GlFormat {
    GLenum storage;
    GLenum layout;
};

GlFormat ToGl(PixelFormat format) {
    switch (format) {
        case PixelFormat::R8: return {GL_R8, GL_RED};
        case PixelFormat::Rgb8: return {GL_RGB8, GL_RGB};
        case PixelFormat::Rgba8: break;
    }
    return {GL_RGBA8, GL_RGBA};
}

bool HaveSameShape(const Image& a, const Image& b) {
    return a.Size() == b.Size() && a.Format() == b.Format();
}

// Acts on the texture bound at that point, so it must follow the bind. With mipmaps the filter
// option decides only how the texture is magnified.
void SetSampling(GLenum bindPoint, const TextureOptions& options) {
    const GLint filter = options.filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Blending between two levels would double the cost of every sample on a software rasteriser.
    glTexParameteri(bindPoint, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(bindPoint, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(bindPoint, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(bindPoint, GL_TEXTURE_WRAP_T, wrap);
}

/// The picture, and for a texture with mipmaps each smaller level after it: made where the picture is decoded, on a
/// thread of its own, they spare the frame that first shows it the rasteriser's making of them.
std::optional<std::vector<Image>> DecodeLevels(std::string_view bytes, bool mipmaps) {
    auto image = Image::Decode(bytes, PixelFormat::Rgba8);
    if (!image) return std::nullopt;
    std::vector<Image> levels;
    levels.push_back(std::move(*image));
    // Goes on until both sides are 1, the full chain that `UploadChangedRows` checks for: 256 x
    // 256 gives nine images, the picture itself included.
    while (mipmaps && (levels.back().Width() > 1 || levels.back().Height() > 1)) {
        levels.push_back(levels.back().Halved());
    }
    return levels;
}

std::atomic<int> decodesRunning{0};

}  // namespace

struct Texture::EncodedFile {
    std::string bytes;
    /// Last, so that its thread has ended before the bytes go.
    std::future<std::optional<std::vector<Image>>> decoding{};
};

Texture::Texture(PixelSize size, TextureOptions options) : m_size(size), m_options(options) {}

Texture::~Texture() = default;

Texture::Texture(Image image, TextureOptions options) : Texture(image.Size(), options) {
    m_layers.push_back(std::move(image));
}

Texture::Texture(std::vector<Image> layers, TextureOptions options) : Texture(layers.at(0).Size(), options) {
    if (!std::ranges::all_of(layers, [&](const Image& layer) { return HaveSameShape(layer, layers.front()); })) {
        throw std::invalid_argument("The layers of a texture array must have one size and format");
    }
    m_layers = std::move(layers);
    m_isArray = true;
}

std::shared_ptr<Texture> Texture::FromFile(std::string bytes, TextureOptions options) {
    const auto size = Image::Measure(bytes);
    if (!size) return nullptr;
    // The empty layer stands for pixels not decoded yet: its size differs from `m_size`, which is
    // what `Layers` and `DecodeAhead` test.
    auto texture = std::make_shared<Texture>(Image(), options);
    texture->m_size = *size;
    texture->m_file = std::make_unique<EncodedFile>(std::move(bytes));
    return texture;
}

void Texture::DecodeAhead() {
    // A finished result that nobody has collected still counts as decoding, so it is not made
    // twice.
    if (!m_file || IsDecoding() || m_layers.front().Size() == m_size) return;
    ++decodesRunning;
    // The thread only views the bytes, so `m_file` must outlive it; destroying this future waits
    // for the thread to end.
    m_file->decoding =
        std::async(std::launch::async, [bytes = std::string_view(m_file->bytes), mipmaps = MakesLevels()] {
            auto levels = DecodeLevels(bytes, mipmaps);
            --decodesRunning;
            return levels;
        });
}

int Texture::DecodesRunning() {
    return decodesRunning;
}

bool Texture::MakesLevels() const {
    return m_options.mipmaps && !m_isArray;
}

bool Texture::IsDecoding() const {
    return m_file && m_file->decoding.valid();
}

std::vector<Image>& Texture::Layers() const {
    if (m_file && m_layers.front().Size() != m_size) {
        // `get` waits for a decode still under way and leaves the future invalid, so `IsDecoding`
        // is false from here on.
        auto levels = IsDecoding() ? m_file->decoding.get() : DecodeLevels(m_file->bytes, MakesLevels());
        if (!levels) Console::Error(fmt::format("The picture '{}' is damaged", m_name));
        // A damaged file gets a picture of the measured size, so the size test passes and later
        // calls do not decode and report it again while that picture is kept.
        m_layers.front() = levels ? std::move(levels->front()) : Image(Width(), Height(), PixelFormat::Rgba8);
        m_smallerLevels.clear();
        if (levels) std::move(levels->begin() + 1, levels->end(), std::back_inserter(m_smallerLevels));
    }
    return m_layers;
}

Image& Texture::LayerToChange(int layer) {
    // Decodes before the file is let go, as a patch needs the old pixels around it. A layer out of
    // range throws here, with the file still in place.
    Image& image = Layers().at(static_cast<std::size_t>(layer));
    // The bytes no longer match what the picture is about to become. Without a file, `Bind` keeps
    // the pixels, now their only copy.
    m_file = nullptr;
    m_smallerLevels.clear();
    return image;
}

// Everyone shares this one texture, so a change to it would show wherever it is used.
const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Image(1, 1, Colour32{}));
    return white;
}

const Image& Texture::Pixels(int layer) const {
    return Layers().at(static_cast<std::size_t>(layer));
}

void Texture::SetPixels(Image image, int layer) {
    Image& current = LayerToChange(layer);
    if (!HaveSameShape(image, current)) {
        if (m_isArray) {
            throw std::invalid_argument("A layer of a texture array cannot change its size or format");
        }
        // Storage made by `glTexStorage2D` cannot change its size or format, so the next `Bind`
        // allocates anew. `m_size` must be set before `MarkChanged` below reads the height.
        m_texture.Release();
        m_size = image.Size();
    }
    current = std::move(image);
    MarkChanged(0, Height());
}

void Texture::Update(const Image& patch, int x, int y, int layer) {
    LayerToChange(layer).Paste(patch, x, y);
    MarkChanged(y, y + patch.Height());
}

void Texture::Bind() const {
    if (m_texture) {
        glBindTexture(BindPoint(), m_texture.Name());
    } else {
        Allocate(Layers().front().Format());
        // New storage has no defined contents, so every row is uploaded, whatever was marked
        // before.
        m_firstChangedRow = 0;
        m_endChangedRow = Height();
    }
    if (m_firstChangedRow < m_endChangedRow) {
        UploadChangedRows();
        // The empty image makes `Layers` decode again if the pixels are asked for later or the
        // storage has to be made anew.
        if (m_file) m_layers.front() = Image();
        m_smallerLevels.clear();
    }
}

void Texture::Allocate(GpuObject& object, PixelFormat format) const {
    // OpenGL ES refuses storage with a side of zero.
    const int width = std::max(Width(), 1);
    const int height = std::max(Height(), 1);
    const auto longestSide = static_cast<unsigned>(std::max(width, height));
    // One level for each halving down to a single pixel: a longest side of 300 has a bit width of
    // 9, for 300, 150, 75, 37, 18, 9, 4, 2 and 1.
    const int levels = m_options.mipmaps ? static_cast<int>(std::bit_width(longestSide)) : 1;
    glBindTexture(BindPoint(), object.Create(GpuObject::Kind::Texture));
    if (m_isArray) {
        glTexStorage3D(BindPoint(), levels, ToGl(format).storage, width, height, LayerCount());
    } else {
        glTexStorage2D(BindPoint(), levels, ToGl(format).storage, width, height);
    }
    SetSampling(BindPoint(), m_options);
    // A single channel is sampled as white with the value as its alpha: a stored 128 reads as
    // about (1, 1, 1, 0.5).
    if (format == PixelFormat::R8) {
        glTexParameteri(BindPoint(), GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(BindPoint(), GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(BindPoint(), GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(BindPoint(), GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

unsigned Texture::BindPoint() const {
    return m_isArray ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
}

void Texture::MarkChanged(int firstRow, int endRow) const {
    ++m_version;
    // An empty range must be replaced, not widened: its 0 would pull the start to the first row.
    // Otherwise the ranges are joined with what lies between, so 10 to 20 and 40 to 50 become 10
    // to 50.
    const bool wasClean = m_firstChangedRow >= m_endChangedRow;
    m_firstChangedRow = wasClean ? firstRow : std::min(m_firstChangedRow, firstRow);
    m_endChangedRow = wasClean ? endRow : std::max(m_endChangedRow, endRow);
}

// Expects the texture to be bound already. One range serves all layers, so a change in one layer
// of an array uploads those rows of each.
void Texture::UploadChangedRows() const {
    const int rows = m_endChangedRow - m_firstChangedRow;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const GLenum layout = ToGl(Pixels(layer).Format()).layout;
        const void* data = Pixels(layer).Row(m_firstChangedRow).data();
        if (m_isArray) {
            glTexSubImage3D(BindPoint(), 0, 0, m_firstChangedRow, layer, Width(), rows, 1, layout, GL_UNSIGNED_BYTE,
                            data);
        } else {
            glTexSubImage2D(BindPoint(), 0, 0, m_firstChangedRow, Width(), rows, layout, GL_UNSIGNED_BYTE, data);
        }
    }
    const bool whole = m_firstChangedRow == 0 && m_endChangedRow == Height();
    const auto levels = static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(std::max(Width(), Height()))));
    // The levels made while decoding fit only a whole upload with a complete chain: for a side of
    // 256, eight smaller ones and the picture make nine. Otherwise the driver makes them from
    // level 0.
    if (m_options.mipmaps && whole && !m_smallerLevels.empty() && m_smallerLevels.size() + 1 == levels) {
        for (std::size_t level = 0; level < m_smallerLevels.size(); ++level) {
            const Image& image = m_smallerLevels[level];
            glTexSubImage2D(BindPoint(), static_cast<GLint>(level + 1), 0, 0, image.Width(), image.Height(),
                            ToGl(image.Format()).layout, GL_UNSIGNED_BYTE, image.Bytes().data());
        }
    } else if (m_options.mipmaps) {
        glGenerateMipmap(BindPoint());
    }
    // Equal ends mean that nothing is waiting to be uploaded.
    m_firstChangedRow = m_endChangedRow = 0;
}
