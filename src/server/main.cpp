/*
 * Runs the local game server as a program of its own. The command line becomes the server's
 * options, the server is built from them, and the main thread then sleeps until SIGINT or SIGTERM
 * ends the run. The exit code is 0 after such a signal, 1 when an exception ends the run and 2 for
 * a bad command line.
 */
#include "engine/base/Strings.h"
#include "server/LocalServer.h"

#include <fmt/format.h>

#include <csignal>
#include <optional>
#include <span>

namespace {

std::optional<Server::Options> ReadOptions(std::span<char*> words) {
    Server::Options options;
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string_view word = words[index];
        const bool hasValue = index + 1 < words.size();
        if (word == "--admin") {
            options.admin = true;
        } else if (word == "--data-dir" && hasValue) {
            // Stepping past the value here keeps the loop from reading it as an option.
            options.dataDir = words[++index];
        } else if (word == "--port" && hasValue) {
            // Text that is no number becomes -1, which the range check below refuses.
            options.port = Strings::ParseInt(words[++index]).value_or(-1);
        } else {
            return std::nullopt;
        }
    }
    if (options.dataDir.empty() || !std::in_range<std::uint16_t>(options.port)) {
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Server::Options> options = ReadOptions({argv, static_cast<std::size_t>(argc)});
    if (!options) {
        fmt::print(stderr, "usage: velmora-server --data-dir DIR [--port N] [--admin]\n");
        return 2;
    }

    // Blocked before any thread starts, so that only the wait below ever receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const Server::LocalServer server(*options);
        fmt::print("Listening on port {}. Play with: velmora --connection {}\n", server.Port(),
                   server.ConnectionFile().string());
        // Output to a pipe or file is buffered, so without this the line could stay unseen while
        // the process sleeps.
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-server: {}\n", error.what());
        return 1;
    }
}
