/*
 * Looks up baked files by path in a list of sources, where a newer source hides the same path in
 * an older one. Exists and TryRead both go through SourceOf, which picks the newest source that
 * contains the path, and Read turns a missing file into an exception. List instead merges the
 * paths of all sources.
 */
#include "engine/assets/Content.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/DataNode.h"
#include "engine/base/Statics.h"

bool FolderContent::Contains(std::string_view path) const {
    // With an error code, a missing folder counts as "not there" instead of throwing.
    std::error_code absent;
    return std::filesystem::is_regular_file(m_folder / path, absent);
}

std::optional<std::string> FolderContent::Read(std::string_view path) const {
    return Files::Read(m_folder / path);
}

std::vector<std::string> FolderContent::List(std::string_view folder) const {
    std::vector<std::string> paths;
    std::error_code absent;
    for (auto entry = std::filesystem::recursive_directory_iterator(m_folder / folder, absent);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(absent)) {
        // Paths are relative to the source's root, not to the folder listed, so they can be passed
        // straight back to Read. The generic form has forward slashes on every platform.
        if (entry->is_regular_file(absent))
            paths.push_back(entry->path().lexically_relative(m_folder).generic_string());
    }
    return paths;
}

namespace Content {
namespace {

struct Sources {
    // The front element is the last resort, which SetBase replaces; Mount appends behind it. The
    // order decides which source wins.
    std::vector<std::shared_ptr<const IContentSource>> oldestFirst{
        std::make_shared<FolderContent>(Files::ContentFolder())};
};
Resettable<Sources> s_sources;

const IContentSource* SourceOf(std::string_view path) {
    for (const auto& source : s_sources->oldestFirst | std::views::reverse) {
        if (source->Contains(path)) return source.get();
    }
    return nullptr;
}

}  // namespace

bool Exists(std::string_view path) {
    return SourceOf(path) != nullptr;
}

std::optional<std::string> TryRead(std::string_view path) {
    // Only the chosen source is read: if its Read yields nothing, older sources are not tried.
    const IContentSource* source = SourceOf(path);
    return source ? source->Read(path) : std::nullopt;
}

std::string Read(std::string_view path) {
    auto bytes = TryRead(path);
    if (!bytes) throw ContentError(fmt::format("there is no baked file '{}'", path));
    return std::move(*bytes);
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> paths;
    for (const auto& source : s_sources->oldestFirst)
        std::ranges::copy(source->List(folder), std::back_inserter(paths));
    // Two sources may list the same path, and unique drops only neighbouring duplicates, so the
    // sort has to come first.
    std::ranges::sort(paths);
    const auto [end, last] = std::ranges::unique(paths);
    paths.erase(end, last);
    return paths;
}

void Mount(std::shared_ptr<const IContentSource> source) {
    s_sources->oldestFirst.push_back(std::move(source));
}

void Unmount(const IContentSource& source) {
    // Compares addresses, so the caller must pass the very object that was mounted.
    std::erase_if(s_sources->oldestFirst, [&](const auto& mounted) { return mounted.get() == &source; });
}

void SetBase(std::shared_ptr<const IContentSource> source) {
    s_sources->oldestFirst.front() = std::move(source);
}

}  // namespace Content
