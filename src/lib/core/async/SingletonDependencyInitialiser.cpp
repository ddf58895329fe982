/*
 * Runs registered steps in dependency order by polling. Names are first resolved to pointers
 * between the states; then each pass collects finished tasks and launches the steps whose
 * dependencies are all done, waiting a frame only when nothing more can start. A step moves one
 * way, from uninitialised through initialising to initialised, and that state alone decides what
 * happens to it next.
 */
#include "lib/core/async/SingletonDependencyInitialiser.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "lib/core/logging/LogID.h"

namespace Ombrel::Core {
namespace {

void Report(LogLevel level, std::string_view name, std::string_view what) {
    Log::Write(level, LogID::CORE, "[SingletonDependencyInitialiser] <b>{0}</b> : {1}", name, what);
}

}  // namespace

Task<bool> SingletonDependencyInitialiser::Run(ProgressChangedDelegate onProgressChanged) {
    // Linked only now, so steps can be registered in any order. The links point into the vector
    // itself, so adding a step after this could leave them dangling.
    for (auto& state : m_allInitialiserStates) Link(state);

    // Starts empty rather than at 0, so that the first pass reports progress even when nothing is
    // done yet.
    std::optional<std::size_t> reported;
    LaunchReady();
    while (true) {
        // Repeats within the frame while steps get launched: if B needs A and both finish at once,
        // A is collected, B launched and B collected without a frame in between.
        do {
            if (!CollectFinished()) co_return false;
        } while (LaunchReady());

        const auto active = NamesIn(InitState::Initialising);
        const auto done = NamesIn(InitState::Initialised).size();
        if (std::exchange(reported, done) != done && onProgressChanged) {
            // One of four steps done gives 0.25. The case for zero also avoids dividing by zero
            // when no step is registered.
            onProgressChanged(
                done == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(m_allInitialiserStates.size()),
                active);
        }
        // With nothing running and nothing launchable, either all steps are done or the rest can
        // never start.
        if (active.empty()) break;
        co_await NextFrame();
    }

    // This holds the steps of a cycle and also those that merely depend on one.
    const auto stuck = NamesIn(InitState::Uninitialised);
    if (!stuck.empty()) Report(LogLevel::Error, Strings::Join(stuck, ", "), "Waiting for each other");
    co_return stuck.empty();
}

const SingletonDependencyInitialiser::State* SingletonDependencyInitialiser::Find(std::string_view name,
                                                                                  bool isService) const {
    for (const auto& state : m_allInitialiserStates) {
        // Services and callbacks are separate name spaces, so a callback's id may equal a
        // service's class name.
        if (state.name == name && (state.service != nullptr) == isService) return &state;
    }
    return nullptr;
}

void SingletonDependencyInitialiser::Add(State state) {
    if (Find(state.name, state.service != nullptr))
        throw std::invalid_argument(Format("'{0}' is registered already", state.name));
    m_allInitialiserStates.push_back(std::move(state));
}

void SingletonDependencyInitialiser::Link(State& state) const {
    for (const bool isService : {true, false}) {
        for (const auto& name : isService ? state.services : state.callbacks) {
            // A failed lookup stores null, which the condition then catches.
            if (state.dependencies.emplace_back(Find(name, isService))) continue;
            throw std::logic_error(
                Format("Invalid {2} dependency for '<b>{0}</b>'! '<b>{1}</b>' does not exists or is not registered as "
                       "a {2}! Aborting!",
                       state.name, name, isService ? "singleton" : "callback"));
        }
    }
}

bool SingletonDependencyInitialiser::LaunchReady() {
    const auto isDone = [](const State* dependency) { return dependency->state == InitState::Initialised; };
    bool launched = false;
    for (auto& state : m_allInitialiserStates) {
        // A step without dependencies passes this test at once, which is what gets the first pass
        // going.
        if (state.state != InitState::Uninitialised || !std::ranges::all_of(state.dependencies, isDone)) continue;
        state.state = InitState::Initialising;
        Report(LogLevel::Verbose, state.name, "Initialising");
        state.task = state.initialise();
        launched = true;
    }
    return launched;
}

bool SingletonDependencyInitialiser::CollectFinished() {
    for (auto& state : m_allInitialiserStates) {
        if (state.state != InitState::Initialising || !state.task.IsComplete()) continue;
        if (!state.task.Result()) {
            Report(LogLevel::Error, state.name, "Failed to initialise");
            // The first failure ends the pass, so later states are not looked at, even if their
            // tasks have finished.
            return false;
        }
        state.state = InitState::Initialised;
        Report(LogLevel::Verbose, state.name, "Completed");
    }
    return true;
}

std::vector<std::string> SingletonDependencyInitialiser::NamesIn(InitState wanted) const {
    std::vector<std::string> names;
    for (const auto& state : m_allInitialiserStates) {
        if (state.state == wanted) names.push_back(state.name);
    }
    return names;
}

Task<bool> SingletonDependencyManager::Run(SingletonDependencyInitialiser::ProgressChangedDelegate onProgressChanged) {
    const auto initialiser = std::make_shared<SingletonDependencyInitialiser>();
    // Registration has to come before the run, which links the dependencies once, at its start.
    OnSetupInitialiser(*initialiser);
    return initialiser->Run(std::move(onProgressChanged));
}

}  // namespace Ombrel::Core
