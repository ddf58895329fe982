#include "engine/assets/Content.h"

#include <ranges>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/DataNode.h"
#include "engine/base/Statics.h"

bool FolderContent::Contains(std::string_view path) const {
    std::error_code absent;
    return std::filesystem::is_regular_file(m_folder / path, absent);
}

std::optional<std::string> FolderContent::Read(std::string_view path) const {
    return Files::Read(m_folder / path);
}

namespace Content {
namespace {

struct Sources {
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
    const IContentSource* source = SourceOf(path);
    return source ? source->Read(path) : std::nullopt;
}

std::string Read(std::string_view path) {
    auto bytes = TryRead(path);
    if (!bytes) throw ContentError(fmt::format("there is no baked file '{}'", path));
    return std::move(*bytes);
}

void Mount(std::shared_ptr<const IContentSource> source) {
    s_sources->oldestFirst.push_back(std::move(source));
}

void Unmount(const IContentSource& source) {
    std::erase_if(s_sources->oldestFirst, [&](const auto& mounted) { return mounted.get() == &source; });
}

void SetBase(std::shared_ptr<const IContentSource> source) {
    s_sources->oldestFirst.front() = std::move(source);
}

}  // namespace Content
