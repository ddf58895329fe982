/*
 * Runs the registered steps phase by phase and keeps track of what they produce. Steps write quick
 * outputs directly or queue jobs, which run on worker threads once the phase's steps are done and
 * keep their results in a cache under a hash of their inputs. Both ways add paths to `m_outputs`,
 * which decides what the checks can see and which old files are deleted after a bake without
 * errors. Exceptions from steps and jobs are gathered as messages.
 */
#include "bake/Bake.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/base/Console.h"

namespace Bake {
namespace {

namespace fs = std::filesystem;

using Steps = std::map<std::pair<Phase, std::string_view>, void (*)(Context&)>;

// Steps register while globals are being initialised, in no fixed order between source files, so
// the map has to be created on first use. Its keys sort by phase and then name, which sets the
// order of steps within a phase. They only view the names, so these must be literals or live as
// long.
Steps& RegisteredSteps() {
    static Steps steps;
    return steps;
}

// A folder that doesn't exist gives an empty list. Sorting matters because directory order is
// unspecified and `HashOf` depends on the order.
std::vector<std::string> FilesUnder(const Files::Path& folder, const Files::Path& base) {
    std::vector<std::string> files;
    std::error_code absent;
    for (const auto& entry : fs::recursive_directory_iterator(folder, absent)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(base));
    }
    std::ranges::sort(files);
    return files;
}

// A file that doesn't exist reads as empty optional, which differs from any bytes, even none, and
// so is written.
void WriteIfChanged(const Files::Path& file, std::string_view bytes) {
    if (Files::Read(file) != bytes && !Files::Write(file, bytes)) throw ContentError("cannot write " + file.string());
}

}  // namespace

Step::Step(Phase phase, std::string_view name, void (*run)(Context&)) {
    RegisteredSteps()[{phase, name}] = run;
}

Context::Context(Files::Path project, Files::Path output, Files::Path cache)
    : m_project(std::move(project)), m_output(std::move(output)), m_cache(std::move(cache)) {}

std::vector<std::string> Context::Sources(std::string_view folder, std::string_view suffix) const {
    auto files = FilesUnder(m_project / folder, m_project);
    std::erase_if(files, [&](const std::string& file) { return !file.ends_with(suffix); });
    return files;
}

bool Context::HasSource(std::string_view path) const {
    return fs::exists(m_project / path);
}

std::string Context::Read(std::string_view path) const {
    auto bytes = Files::Read(m_project / path);
    if (!bytes) throw ContentError(fmt::format("{}: cannot be read", path));
    return std::move(*bytes);
}

DataNode Context::ReadYaml(std::string_view path) const {
    return ParseYaml(Read(path), path);
}

// A folder's hash covers the path and hash of each file in it, so adding, renaming or removing one
// changes it too. Results are kept for the life of the context, so later edits to an input go
// unnoticed. This fills a map without a lock and belongs on the thread that queues jobs.
size_t Context::HashOf(const std::string& input) {
    if (const auto known = m_inputHashes.find(input); known != m_inputHashes.end()) return known->second;
    std::string description;
    if (fs::is_directory(m_project / input)) {
        for (const auto& file : Sources(input)) description += fmt::format("{} {}\n", file, HashOf(file));
    } else {
        description = Read(input);
    }
    return m_inputHashes[input] = std::hash<std::string>()(description);
}

void Context::Job(std::string name, std::vector<std::string> inputs, std::function<void(JobFiles&)> work) {
    std::string description = name;
    for (const auto& input : inputs) description += fmt::format("\n{} {}", input, HashOf(input));
    m_jobs.push_back({std::move(name), fmt::format("{:016x}", std::hash<std::string>()(description)), std::move(work)});
}

std::vector<std::string> Context::RunJob(const QueuedJob& job) const {
    const Files::Path folder = m_cache / job.key;
    const Files::Path finished = m_cache / (job.key + ".done");
    // The marker is written last, so a job that threw or was interrupted runs again next time. It
    // sits beside the folder, not in it, and so is not listed as an output.
    if (!fs::exists(finished)) {
        Console::Info("Baking " + job.name);
        JobFiles files;
        job.work(files);
        for (const auto& [path, bytes] : files) WriteIfChanged(folder / path, bytes);
        WriteIfChanged(finished, job.name);
    }

    // Outputs are links into the cache where they can be, so an unchanged job costs no copying.
    const auto paths = FilesUnder(folder, folder);
    for (const auto& path : paths) {
        std::error_code error;
        if (fs::equivalent(folder / path, m_output / path, error)) continue;
        fs::create_directories((m_output / path).parent_path());
        // A hard link can't replace an existing file. Linking also fails across file systems,
        // where the copy takes over.
        fs::remove(m_output / path);
        fs::create_hard_link(folder / path, m_output / path, error);
        if (error) fs::copy_file(folder / path, m_output / path);
    }
    return paths;
}

void Context::RunJobs() {
    // Emptying the queue first keeps these jobs from running again after the next phase.
    const auto jobs = std::exchange(m_jobs, {});
    std::atomic<size_t> next = 0;
    std::mutex results;
    const auto work = [&] {
        // The atomic counter hands each index to one worker. Exceptions are caught inside the loop
        // because one that left the thread would end the program.
        for (size_t index; (index = next++) < jobs.size();) {
            try {
                const auto paths = RunJob(jobs[index]);
                const std::scoped_lock lock(results);
                m_outputs.insert(paths.begin(), paths.end());
            } catch (const std::exception& error) {
                const std::scoped_lock lock(results);
                Error(fmt::format("{} (baking {})", error.what(), jobs[index].name));
            }
        }
    };
    // Three jobs on eight cores start three threads, and no jobs start none.
    // `hardware_concurrency` may return 0, hence the minimum of 1. The workers are declared last
    // so that they are joined before the queue, counter and mutex are destroyed.
    std::vector<std::jthread> workers(std::min<size_t>(jobs.size(), std::max(std::thread::hardware_concurrency(), 1u)));
    for (auto& worker : workers) worker = std::jthread(work);
}

void Context::Write(const std::string& path, std::string_view bytes) {
    WriteIfChanged(m_output / path, bytes);
    // Recorded even when the bytes were unchanged, or the file would be removed as stale.
    m_outputs.insert(path);
}

std::vector<std::string> Context::Outputs(std::string_view prefix, std::string_view suffix) const {
    std::vector<std::string> paths;
    for (const auto& path : m_outputs) {
        if (path.starts_with(prefix) && path.ends_with(suffix)) paths.push_back(path);
    }
    return paths;
}

std::string Context::ReadOutput(std::string_view path) const {
    // Joining an absolute path to the project folder yields that path alone, so `Read` can serve
    // outputs as well.
    return Read(fs::absolute(m_output / path).string());
}

void Context::Declare(const std::string& kind, std::string name) {
    m_names[kind].insert(std::move(name));
}

bool Context::IsDeclared(const std::string& kind, const std::string& name) const {
    const auto names = m_names.find(kind);
    return names != m_names.end() && names->second.contains(name);
}

void Context::Error(std::string message) {
    // A mistake in a prefab would otherwise be reported once for every scene that uses it.
    if (std::ranges::find(m_errors, message) == m_errors.end()) m_errors.push_back(std::move(message));
}

void Context::Try(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Error(error.what());
    }
}

std::vector<std::string> Context::Run() {
    /// Shows the checks only what this run made, so that a stale file cannot hide a broken reference.
    struct FreshOutputs : FolderContent {
        explicit FreshOutputs(const Context& context) : FolderContent(context.m_output), outputs(context.m_outputs) {}
        bool Contains(std::string_view path) const override { return outputs.contains(std::string(path)); }
        const std::set<std::string>& outputs;
    };
    Content::SetBase(std::make_shared<FreshOutputs>(*this));

    for (const Phase phase : {Phase::Generate, Phase::Assemble, Phase::Check, Phase::Pack}) {
        for (const auto& [id, run] : RegisteredSteps()) {
            if (id.first == phase) Try([&] { run(*this); });
        }
        RunJobs();
        if (!m_errors.empty()) break;
    }
    // After a failed bake `m_outputs` is incomplete, and files that are still wanted would be
    // deleted.
    if (m_errors.empty()) RemoveStaleOutputs();
    // `FreshOutputs` refers to this context's set and must not outlive it.
    Content::SetBase(std::make_shared<FolderContent>(m_output));
    return m_errors;
}

void Context::RemoveStaleOutputs() const {
    for (const auto& path : FilesUnder(m_output, m_output)) {
        if (!m_outputs.contains(path)) fs::remove(m_output / path);
    }
}

}  // namespace Bake
