#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataNode.h"
#include "engine/base/Files.h"

/// Turns assets/ into the content that the game loads, and refuses what is broken. Each kind of content registers a
/// `Step` beside its own code. Source paths are relative to the project ("assets/audio/tap.yaml") and output paths to
/// the content folder ("audio/tap.wav").
namespace Bake {

/// Every step of a phase, with its jobs, ends before the next phase starts. An error ends the bake after its phase.
enum class Phase {
    Generate,  ///< Recipes and tables become files.
    Assemble,  ///< Scenes, prefabs and data assets, authored or generated, are expanded.
    Check,     ///< The output is loaded as the game loads it.
    Pack,
};

/// The files that a job makes, by output path.
using JobFiles = std::map<std::string, std::string>;

class Context {
public:
    Context(Files::Path project, Files::Path output, Files::Path cache);

    /// The source files under a folder, at any depth and sorted, whose names end in `suffix`.
    std::vector<std::string> Sources(std::string_view folder, std::string_view suffix = "") const;
    bool HasSource(std::string_view path) const;
    /// These two are safe inside a job. An absolute path reads a file of the system.
    std::string Read(std::string_view path) const;
    DataNode ReadYaml(std::string_view path) const;

    /// Queues slow work. Jobs run side by side, and one whose inputs are as before is not run at all. `inputs` are the
    /// files and folders that decide the result, *including the generator's own source folder*; `name` is part of
    /// the key too. A job reports a mistake by throwing.
    void Job(std::string name, std::vector<std::string> inputs, std::function<void(JobFiles&)> work);
    /// Writes an output of quick work. A generated ".yaml" output is assembled like an authored file of that path.
    void Write(const std::string& path, std::string_view bytes);

    /// The outputs so far, sorted.
    std::vector<std::string> Outputs(std::string_view prefix = "", std::string_view suffix = "") const;
    std::string ReadOutput(std::string_view path) const;
    const Files::Path& OutputFolder() const { return m_output; }

    /// Declares a name of some kind ("sound", "text key", "trigger", "view") that content may refer to.
    void Declare(const std::string& kind, std::string name);
    bool IsDeclared(const std::string& kind, const std::string& name) const;

    void Error(std::string message);
    /// Records an exception as an error, so that one run shows every mistake.
    void Try(const std::function<void()>& work);

    /// Runs every registered step, removes stale outputs and returns the errors.
    std::vector<std::string> Run();
    /// Runs the queued jobs; `Run` does so after each phase.
    void RunJobs();
    const std::vector<std::string>& Errors() const { return m_errors; }

private:
    struct QueuedJob {
        std::string name;
        std::string key;
        std::function<void(JobFiles&)> work;
    };

    size_t HashOf(const std::string& input);
    std::vector<std::string> RunJob(const QueuedJob& job) const;
    void RemoveStaleOutputs() const;

    Files::Path m_project, m_output, m_cache;
    std::vector<QueuedJob> m_jobs;
    std::map<std::string, size_t> m_inputHashes;
    std::set<std::string> m_outputs;
    std::map<std::string, std::set<std::string>> m_names;
    std::vector<std::string> m_errors;
};

/// Registers a step: `const Bake::Step step(Bake::Phase::Generate, "sounds", BakeSounds);` at namespace scope.
struct Step {
    Step(Phase phase, std::string_view name, void (*run)(Context&));
};

/// Parses YAML; `file` is what errors will name.
DataNode ParseYaml(std::string_view text, std::string_view file);

}  // namespace Bake
