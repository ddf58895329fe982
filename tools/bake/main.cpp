#include <cstdlib>

#include <fmt/format.h>

#include "bake/Bake.h"
#include "engine/base/Console.h"

namespace {

std::string Describe(const std::filesystem::directory_entry& file) {
    if (!file.is_regular_file()) return "";
    return fmt::format("{} {} {}\n", file.path().string(), file.file_size(),
                       file.last_write_time().time_since_epoch().count());
}

/// Changes whenever a file under the folder, or this program, does.
std::string Fingerprint(const Files::Path& folder) {
    std::string listing = Describe(std::filesystem::directory_entry("/proc/self/exe"));
    std::error_code absent;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder, absent)) listing += Describe(file);
    return fmt::format("{:016x}", std::hash<std::string>()(listing));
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
    // Taken before baking, so that a source that is saved meanwhile does not count as baked.
    const std::string sources = Fingerprint(project / "assets");
    if (Files::Read(stamp) == sources + Fingerprint(output)) return 0;
    const char* sharedCache = std::getenv("VELMORA_BAKE_CACHE");

    // The checks run the game's own loaders, which must not touch the player's files.
    const Files::TemporaryFolder scratch;
    Files::SetDataFolder(scratch.GetPath());

    Bake::Context context(project, output, sharedCache ? sharedCache : output.parent_path() / "bake-cache");
    const auto errors = context.Run();
    for (const auto& error : errors) Console::Error(error);
    if (errors.empty()) Files::Write(stamp, sources + Fingerprint(output));
    return errors.empty() ? 0 : 1;
}
