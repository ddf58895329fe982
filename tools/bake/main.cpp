#include <cstdlib>

#include <fmt/format.h>

#include "bake/Bake.h"
#include "engine/base/Console.h"

namespace {

/// Changes whenever a source, an output or this program does.
std::string Fingerprint(const Files::Path& project, const Files::Path& output) {
    std::string listing;
    const auto add = [&](const std::filesystem::directory_entry& file) {
        if (!file.is_regular_file()) return;
        listing += fmt::format("{} {} {}\n", file.path().string(), file.file_size(),
                               file.last_write_time().time_since_epoch().count());
    };
    add(std::filesystem::directory_entry("/proc/self/exe"));
    for (const auto& folder : {project / "assets", output}) {
        std::error_code absent;
        std::ranges::for_each(std::filesystem::recursive_directory_iterator(folder, absent), add);
    }
    return std::to_string(std::hash<std::string>()(listing));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        Console::Error("usage: velmora-bake PROJECT OUTPUT");
        return 2;
    }
    const Files::Path project = std::filesystem::absolute(argv[1]);
    const Files::Path output = std::filesystem::absolute(argv[2]);
    const Files::Path stamp = output.string() + ".stamp";
    if (Files::Read(stamp) == Fingerprint(project, output)) return 0;
    const char* sharedCache = std::getenv("VELMORA_BAKE_CACHE");

    // The checks run the game's own loaders, which must not touch the player's files.
    const Files::TemporaryFolder scratch;
    Files::SetDataFolder(scratch.GetPath());

    Bake::Context context(project, output, sharedCache ? sharedCache : output.parent_path() / "bake-cache");
    const auto errors = context.Run();
    for (const auto& error : errors) Console::Error(error);
    if (errors.empty()) Files::Write(stamp, Fingerprint(project, output));
    return errors.empty() ? 0 : 1;
}
