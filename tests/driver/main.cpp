/*
 * Plays the game from text commands, one to a line, read from a script file or from standard
 * input. The arguments become options, the input is opened, and each line goes to a single driver
 * until one throws. The exit status is 0 if the input runs out without an error, and 1 for a
 * failed line, wrong usage or a script that cannot be opened.
 */
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "driver/Driver.h"
#include "driver/Screen.h"

namespace {

constexpr const char* Usage =
    "usage: velmora-drive [--data-dir DIR] [--connection FILE] [--size WxH] [--seed N] [--real-time [--paced]] "
    "[--verbose] "
    "[--skip-new-user-flow true|false] [--consent opt_in|opt_out] [--qa true|false] [SCRIPT]";

/// Line by line, so that a person or another program can drive the game through standard input.
/// A script's `include` lines start at its folder; those from standard input at the working folder.
int Run(const Drive::Options& options, std::istream& script, const std::string& name, const Files::Path& folder = {}) {
    Drive::Driver driver(options);
    driver.SetScriptFolder(folder);
    int number = 1;
    for (std::string line; std::getline(script, line); ++number) {
        try {
            driver.RunLine(line);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}:{}: {}\n  {}\n  views: {}\n", name, number, line, error.what(),
                       fmt::join(Drive::Screen::Views(), " > "));
            // With the variable set, SavePicture gets a bare file name, otherwise a path in the
            // system's temporary folder. A script `play/nap.txt` gives `nap-failed.png`.
            const Files::Path folder =
                std::getenv("VELMORA_TEST_PICTURES") ? "" : std::filesystem::temp_directory_path();
            const auto picture = driver.SavePicture(folder / (Files::Path(name).stem().string() + "-failed.png"));
            fmt::print(stderr, "  screenshot: {}\n", picture.string());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) try {
    // Writing to a pipe whose reader has gone then returns an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Set before the arguments are read, so that `--verbose` can still lower it.
    Console::SetPrintThreshold(Console::Severity::Warning);
    // The fresh player's folder and the saved games kept next to it go together when the run ends.
    const Files::TemporaryFolder freshRun;
    const Files::Path freshPlayer = freshRun.GetPath() / "player";
    std::filesystem::create_directories(freshPlayer);
    Drive::Options options;
    options.launch.dataDir = freshPlayer;
    std::string scriptFile;
    for (int i = 1; i < argc; ++i) {
        // `value` is only a look at the next argument, empty after the last; a branch that uses it
        // must also advance `i`.
        const std::string argument = argv[i], value = i + 1 < argc ? argv[i + 1] : "";
        if (argument == "--real-time") {
            options.realTime = true;
        } else if (argument == "--paced") {
            options.paced = true;
        } else if (argument == "--verbose") {
            Console::SetPrintThreshold(Console::Severity::Info);
        } else if (argument == "--seed" && !value.empty()) {
            options.seed = std::stoull(argv[++i]);
        } else if (options.launch.Parse(argument, value)) {
            ++i;
        } else if (!argument.starts_with("--") && scriptFile.empty()) {
            // Only the first bare word is taken as the script; a second one ends in the usage
            // error.
            scriptFile = argument;
        } else {
            throw std::runtime_error(Usage);
        }
    }
    if (scriptFile.empty()) return Run(options, std::cin, "input");
    std::ifstream script(scriptFile);
    if (!script) throw std::runtime_error(fmt::format("{} cannot be read.", scriptFile));
    return Run(options, script, scriptFile, Files::Path(scriptFile).parent_path());
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
