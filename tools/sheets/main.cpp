#include <fmt/format.h>

#include "engine/base/Clock.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "sheets/Sheets.h"

namespace {

void Draw(const std::function<Image()>& draw, const Files::Path& file) {
    const Files::TemporaryFolder data;
    Files::SetDataFolder(data.GetPath());
    Clock::UseVirtualTime(0);
    Random::Shared() = Random(1);
    const Image picture = draw();
    Frame::Shutdown();
    const std::string bytes = file.extension() == ".png" ? picture.EncodePng() : picture.EncodeJpeg(84);
    if (!Files::Write(file, bytes)) throw std::runtime_error("cannot write " + file.string());
    fmt::print("{}\n", file.string());
}

}  // namespace

int main(int argc, char** argv) try {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const char* extension = std::erase(arguments, "--png") > 0 ? ".png" : ".jpg";
    if (arguments.empty() || arguments.size() > 2) {
        throw std::runtime_error("usage: velmora-sheets [--png] FOLDER [START_OF_NAME]");
    }
    const std::string_view wanted = arguments.size() == 2 ? arguments[1] : "";

    const Window window({.offscreen = true});
    int drawn = 0;
    for (const auto& [name, draw] : Sheets::All()) {
        if (!name.starts_with(wanted)) continue;
        Draw(draw, Files::Path(arguments[0]) / (name + extension));
        ++drawn;
    }
    if (drawn == 0) throw std::runtime_error(fmt::format("no sheet's name starts with '{}'", wanted));
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
