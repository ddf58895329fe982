#include "sheets/Sheets.h"

#include "engine/base/Clock.h"
#include "engine/scene/Frame.h"

namespace Sheets {
namespace {

constexpr float FrameSeconds = 1.0f / 30;
constexpr Colour32 Page{255, 248, 238, 255};

std::map<std::string, std::function<Image()>>& Registry() {
    static std::map<std::string, std::function<Image()>> sheets;
    return sheets;
}

Colour32 OverPage(Colour32 pixel) {
    const auto blend = [&](int own, int page) {
        return static_cast<uint8_t>((own * pixel.a + page * (255 - pixel.a)) / 255);
    };
    return {blend(pixel.r, Page.r), blend(pixel.g, Page.g), blend(pixel.b, Page.b), 255};
}

}  // namespace

Sheet::Sheet(std::string name, std::function<Image()> draw) {
    Registry().emplace(std::move(name), std::move(draw));
}

const std::map<std::string, std::function<Image()>>& All() {
    return Registry();
}

Image Grid(const std::vector<Image>& cells, int columns) {
    const auto [width, height] = cells.at(0).Size();
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    Image sheet(width * columns, height * rows, Page);
    for (int index = 0; index < std::ssize(cells); ++index) {
        const int left = index % columns * width, bottom = (rows - 1 - index / columns) * height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) sheet.SetPixel(left + x, bottom + y, OverPage(cells[index].Pixel(x, y)));
        }
    }
    return sheet;
}

void RunSeconds(float seconds) {
    for (; seconds > 0; seconds -= FrameSeconds) {
        Clock::Advance(FrameSeconds);
        Frame::Step(false);
    }
}

void RunUntil(const std::function<bool()>& condition) {
    for (float waited = 0; !condition(); waited += FrameSeconds) {
        if (waited > 10) throw std::runtime_error("waited in vain");
        RunSeconds(FrameSeconds);
    }
}

}  // namespace Sheets
