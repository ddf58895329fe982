// Packs each folder of assets/sprites (SVG and PNG files) into one atlas, and lists every sprite by its name.

#include "bake/sprites/Atlases.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bake/sprites/Svg.h"

namespace Bake {
namespace {

/// Keeps the smaller mipmaps of neighbours apart.
constexpr int Gutter = 8;

// Pack fills in x and y, the corner of the picture itself, inside its gutter.
struct Placed {
    std::string file;
    SvgPicture picture;
    int x = 0, y = 0;
};

// An int variable in the braces would be a narrowing conversion and not compile, hence the 1.0 *
// of the callers.
DataNode Numbers(std::initializer_list<double> numbers) {
    DataNode list;
    for (const double number : numbers) list.Add(DataNode(fmt::to_string(number)));
    return list;
}

// Only an SVG can bring a border and a scale. A PNG keeps the defaults of SvgPicture: no border
// and a scale of 1.
SvgPicture Draw(const Context& context, const std::string& file) {
    if (file.ends_with(".svg")) return DrawSvg(context.Read(file), file);
    auto image = Image::Decode(context.Read(file));
    if (!image) throw ContentError(file + ": is neither an SVG nor a PNG picture");
    return {std::move(*image)};
}

/// Shelves, the tallest sprites first.
PixelSize Pack(std::vector<Placed>& sprites) {
    // Stable, so sprites of one height keep the order of their sources and the layout can be
    // repeated.
    std::ranges::stable_sort(sprites, std::greater(),
                             [](const Placed& sprite) { return sprite.picture.image.Height(); });
    // Adds a gutter on both sides and rounds up to a multiple of 8: 48 becomes 64, while 50
    // becomes 66 and then 72.
    const auto padded = [](int size) { return (size + 3 * Gutter - 1) / Gutter * Gutter; };
    int area = 0, width = 0;
    for (const auto& sprite : sprites) {
        area += padded(sprite.picture.image.Width()) * padded(sprite.picture.image.Height());
        width = std::max(width, padded(sprite.picture.image.Width()));
    }
    // Roughly a square, with a tenth more to make up for unfilled ends of shelves: an area of
    // 40000 gives 220, padded to 240. It is never less than the widest sprite, so each one fits on
    // an empty shelf.
    width = std::max(width, padded(static_cast<int>(std::sqrt(area) * 1.1)));

    int x = 0, shelf = 0, height = 0;
    for (auto& sprite : sprites) {
        if (x + padded(sprite.picture.image.Width()) > width) {
            x = 0;
            // The height takes in each sprite placed so far, so a shelf that starts there overlaps
            // none of them.
            shelf = height;
        }
        sprite.x = x + Gutter;
        sprite.y = shelf + Gutter;
        x += padded(sprite.picture.image.Width());
        height = std::max(height, shelf + padded(sprite.picture.image.Height()));
    }
    return {width, height};
}

/// Gives clear pixels their neighbours' colour, or filtering would draw a dark fringe around every shape.
void Bleed(Image& atlas) {
    // A queue, first of the drawn pixels and then of those coloured from them. Working through it
    // in order spreads the colour one step at a time, so a clear pixel takes the colour of a drawn
    // pixel that is the fewest steps away.
    std::vector<IVec2> edge;
    std::vector<bool> coloured(static_cast<size_t>(atlas.Width()) * atlas.Height());
    for (int y = 0; y < atlas.Height(); ++y) {
        for (int x = 0; x < atlas.Width(); ++x) {
            if (atlas.Pixel(x, y).a == 0) continue;
            coloured[y * atlas.Width() + x] = true;
            edge.emplace_back(x, y);
        }
    }
    for (size_t i = 0; i < edge.size(); ++i) {
        Colour32 colour = atlas.Pixel(edge[i].x, edge[i].y);
        colour.a = 0;
        for (const IVec2& step : {IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)}) {
            // Beyond the atlas's edge the clamp gives back the pixel itself, which is already
            // coloured and so is skipped.
            const IVec2 next = glm::clamp(edge[i] + step, IVec2(0), IVec2(atlas.Width() - 1, atlas.Height() - 1));
            if (coloured[next.y * atlas.Width() + next.x]) continue;
            coloured[next.y * atlas.Width() + next.x] = true;
            atlas.SetPixel(next.x, next.y, colour);
            edge.push_back(next);
        }
    }
}

/// Whether every pixel that a sliced drawing samples for its centre is opaque: the picture within its borders, and one
/// pixel more where there is a border, which filtering reaches into. A picture without borders is its own centre.
bool HasOpaqueCentre(const SvgPicture& picture) {
    const Image& image = picture.image;
    // A border of 12.5 gives 11, and one of 1 gives 0.
    const auto inset = [](float border) {
        return border > 0 ? std::max(0, static_cast<int>(std::floor(border)) - 1) : 0;
    };
    const int left = inset(picture.border.x), bottom = inset(picture.border.y);
    // The border runs left, bottom, right, top. With 64 columns and borders of 12 and 10, columns
    // 11 to 54 are looked at.
    const int right = image.Width() - inset(picture.border.z), top = image.Height() - inset(picture.border.w);
    if (left >= right || bottom >= top) return false;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (image.Pixel(x, y).a < 255) return false;
        }
    }
    return true;
}

void BakeAtlas(const Context& context, const std::string& name, const std::vector<std::string>& sources,
               JobFiles& files) {
    std::vector<Placed> sprites;
    for (const auto& file : sources) sprites.push_back({file, Draw(context, file)});
    const PixelSize size = Pack(sprites);

    Image atlas(size.width, size.height);
    DataNode index;
    for (const auto& [file, picture, x, y] : sprites) {
        atlas.Paste(picture.image, x, y);
        DataNode entry;
        entry.SetPlace(std::make_shared<std::string>(file), 1);
        entry.Set("name", DataNode(Files::Path(file).stem().string()));
        entry.Set("atlas", DataNode(name));
        entry.Set("atlasSize", Numbers({1.0 * size.width, 1.0 * size.height}));
        entry.Set("rect", Numbers({1.0 * x, 1.0 * y, 1.0 * picture.image.Width(), 1.0 * picture.image.Height()}));
        entry.Set("border", Numbers({picture.border.x, picture.border.y, picture.border.z, picture.border.w}));
        entry.Set("scale", DataNode(fmt::to_string(picture.scale)));
        if (HasOpaqueCentre(picture)) entry.Set("opaqueCentre", DataNode("true"));
        index.Add(std::move(entry));
    }
    // Has to follow the last Paste, as it fills the gutters with the colours of the sprites.
    Bleed(atlas);
    files[fmt::format("atlases/{}.png", name)] = atlas.EncodePng();
    files[fmt::format("sprite-lists/{}.data", name)] = index.Encode();
}

void BakeAtlases(Context& context) {
    std::map<std::string, std::vector<std::string>> folders;
    // Only the last folder of a path names the atlas: ui/icons and map/icons would share one
    // called icons.
    for (const auto& file : context.Sources("assets/sprites"))
        folders[Files::Path(file).parent_path().filename()].push_back(file);
    for (const auto& [name, sources] : folders) QueueAtlas(context, name, sources);
}

// Merges the lists that the atlas jobs leave among the outputs, so it belongs to a phase after
// theirs.
void ListSprites(Context& context) {
    DataNode all(DataNode::Kind::Map);
    for (const auto& path : context.Outputs("sprite-lists/")) {
        const DataNode list = DataNode::Decode(context.ReadOutput(path));
        for (const auto& entry : list.Items()) {
            const std::string& name = entry["name"].AsString();
            // The merged map is keyed by name alone, so names must differ across all atlases:
            // star.svg in one folder clashes with star.png in another.
            if (const DataNode* other = all.Find(name)) entry.Fail(fmt::format("{} has the same name", other->Place()));
            all.Set(name, entry);
            context.Declare("sprite", name);
        }
    }
    context.Write("sprites.data", all.Encode());
}

const Step s_atlases(Phase::Generate, "atlases", BakeAtlases);
const Step s_list(Phase::Assemble, "sprites", ListSprites);

}  // namespace

void QueueAtlas(Context& context, const std::string& name, const std::vector<std::string>& sources) {
    // Only this copy gains the tool's own code. The job gets the plain sources, or it would try to
    // draw the code as sprites.
    auto inputs = sources;
    // The list of sprites is cached in its encoded form.
    inputs.insert(inputs.end(), {"tools/bake/sprites", "src/engine/assets/DataNode.cpp"});
    // The name and sources are captured by value, since a queued job can outlast the caller's own,
    // such as the local map in BakeAtlases. The context is captured by reference and must outlive
    // the job.
    context.Job("the atlas " + name, inputs,
                [&context, name, sources](JobFiles& files) { BakeAtlas(context, name, sources, files); });
}

}  // namespace Bake
