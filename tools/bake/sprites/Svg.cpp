/*
 * Turns the text of an SVG into a picture with straight alpha whose row 0 is the bottom one.
 * librsvg parses the document and draws it on a cairo surface, and ToStraightAlpha converts the
 * pixels. The scale and border come from a plain search of the text, apart from that parsing, and
 * the scale must be known before the surface is made, as it sets the size.
 */
#include "bake/sprites/Svg.h"

#include <algorithm>
#include <sstream>

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include "engine/assets/DataNode.h"

namespace Bake {
namespace {

std::istringstream Attribute(const std::string& text, const std::string& name) {
    const size_t found = text.find(name + "=\"");
    // Reading a number stops at the closing quote. Without the attribute the stream is empty and
    // >> leaves its target alone, so the defaults of SvgPicture stand.
    return std::istringstream(found == std::string::npos ? "" : text.substr(found + name.size() + 2, 64));
}

Image ToStraightAlpha(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < image.Height(); ++y) {
        const unsigned char* bgra = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        for (int x = 0; x < image.Width(); ++x, bgra += 4) {
            const int alpha = bgra[3];
            const auto straight = [&](int channel) {
                // Cairo's colours are premultiplied: 64 at an alpha of 128 becomes (64 * 255 + 64)
                // / 128 = 128. Adding half the alpha rounds to the nearest.
                return static_cast<uint8_t>(alpha ? (bgra[channel] * 255 + alpha / 2) / alpha : 0);
            };
            image.SetPixel(x, image.Height() - 1 - y, {straight(2), straight(1), straight(0), bgra[3]});
        }
    }
    return image;
}

}  // namespace

SvgPicture DrawSvg(const std::string& text, const std::string& file) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(gpointer)> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error), g_object_unref);
    if (!svg) {
        const std::unique_ptr<GError, void (*)(GError*)> owned(error, g_error_free);
        throw ContentError(fmt::format("{}: {}", file, error->message));
    }
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg.get(), &width, &height)) {
        throw ContentError(fmt::format("{}:1: the svg element needs a width and a height", file));
    }

    SvgPicture picture;
    Attribute(text, "data-scale") >> picture.scale;
    Attribute(text, "data-border") >> picture.border.x >> picture.border.y >> picture.border.z >> picture.border.w;
    // Turns units into pixels, which HasOpaqueCentre counts in: 4 at a scale of 2 is 8.
    picture.border *= picture.scale;

    // Rounded up, so a fraction gets a whole pixel: 10.3 units at a scale of 2 make 21 pixels.
    const RsvgRectangle box{0, 0, std::ceil(width * picture.scale), std::ceil(height * picture.scale)};
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(box.width), static_cast<int>(box.height)),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(svg.get(), cairo.get(), &box, nullptr))
        throw ContentError(file + ": cannot be drawn");
    picture.image = ToStraightAlpha(surface.get());
    // A filter that cannot be applied silently leaves out all that it covers.
    if (std::ranges::none_of(picture.image.Bytes(), std::identity())) throw ContentError(file + ": draws nothing");
    return picture;
}

}  // namespace Bake
