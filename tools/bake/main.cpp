#include <cstdlib>

#include "bake/Bake.h"
#include "engine/base/Console.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        Console::Error("usage: velmora-bake PROJECT OUTPUT");
        return 2;
    }
    const Files::Path output = std::filesystem::absolute(argv[2]);
    const char* sharedCache = std::getenv("VELMORA_BAKE_CACHE");

    // The checks run the game's own loaders, which must not touch the player's files.
    const Files::TemporaryFolder scratch;
    Files::SetDataFolder(scratch.GetPath());

    Bake::Context context(std::filesystem::absolute(argv[1]), output,
                          sharedCache ? sharedCache : output.parent_path() / "bake-cache");
    const auto errors = context.Run();
    for (const auto& error : errors) Console::Error(error);
    return errors.empty() ? 0 : 1;
}
