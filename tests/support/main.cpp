#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/base/Console.h"
#include "engine/base/Files.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    Console::SetPrintThreshold(Console::Severity::Error);
    const Files::TemporaryFolder neverThePlayers;
    Files::SetDataFolder(neverThePlayers.GetPath());
    // Pictures that nobody asked for go with the rest, never into the working directory.
    const auto pictures = neverThePlayers.GetPath() / "pictures";
    setenv("VELMORA_TEST_PICTURES", pictures.c_str(), 0);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
