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
    if (!Files::Write(file, picture.EncodeJpeg(84))) throw std::runtime_error("cannot write " + file.string());
    fmt::print("{}\n", file.string());
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 2 || argc > 3) throw std::runtime_error("usage: velmora-sheets FOLDER [START_OF_NAME]");
    const std::string_view wanted = argc == 3 ? argv[2] : "";

    const Window window({.offscreen = true});
    int drawn = 0;
    for (const auto& [name, draw] : Sheets::All()) {
        if (!name.starts_with(wanted)) continue;
        Draw(draw, Files::Path(argv[1]) / (name + ".jpg"));
        ++drawn;
    }
    if (drawn == 0) throw std::runtime_error(fmt::format("no sheet's name starts with '{}'", wanted));
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
