/*
 * Reads the command line into launch options, then steps the game frame by frame until a quit is
 * requested. An argument that cannot be read ends the run with code 2 before any game is made; an
 * exception that leaves the game is printed and ends it with code 1.
 */
#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/base/Console.h"
#include "engine/scene/Frame.h"
#include "game/GameProcess.h"

namespace {

void Play(const LaunchOptions& options) {
    GameProcess game(options);
    while (!Frame::IsQuitRequested()) {
        // Where the display does not pace the frames, this keeps the game from spinning; the requests that are out go
        // on meanwhile.
        const auto nextFrame = Frame::PaceFrame(GameProcess::FrameInterval());
        game.Step();
        if (Frame::IsDrawing()) game.GetWindow().Present();
        GameProcess::WaitForNextFrame(nextFrame);
    }
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    Console::SetPrintThreshold(Console::Severity::Warning);
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--verbose") {
            Console::SetPrintThreshold(Console::Severity::Info);
        } else if (std::string_view(argv[i]) == "--qa") {
            options.admin = true;
        } else if (i + 1 < argc && options.Parse(argv[i], argv[i + 1])) {
            // Skips the value just read: after `--size 800x600` the loop goes on behind `800x600`.
            ++i;
        } else {
            std::fputs(
                "usage: velmora [--data-dir DIR] [--connection FILE] [--size WxH] [--skip-new-user-flow true|false] "
                "[--consent opt_in|opt_out] "
                "[--qa] [--verbose]\n",
                stderr);
            return 2;
        }
    }
    // Writing to a closed connection then fails at the call, where the signal would end the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Play(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
