#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

/// Somewhere that baked files come from, such as a folder or an open bundle.
class IContentSource {
public:
    virtual ~IContentSource() = default;
    virtual bool Contains(std::string_view path) const = 0;
    virtual std::optional<std::string> Read(std::string_view path) const = 0;
    /// The paths of the files under a folder, for a source that can tell.
    virtual std::vector<std::string> List(std::string_view) const { return {}; }
};

class FolderContent : public IContentSource {
public:
    explicit FolderContent(Files::Path folder) : m_folder(std::move(folder)) {}

    bool Contains(std::string_view path) const override;
    std::optional<std::string> Read(std::string_view path) const override;
    std::vector<std::string> List(std::string_view folder) const override;

private:
    Files::Path m_folder;
};

/// The baked files by their paths, such as "models/cat.glb". Mounted sources are asked first, the newest first, and
/// then the content folder.
namespace Content {

bool Exists(std::string_view path);
std::optional<std::string> TryRead(std::string_view path);
/// Throws a `ContentError` when there is no such file.
std::string Read(std::string_view path);
/// The paths of the files under a folder ("models/cats"), in order, of every source that can list them.
std::vector<std::string> List(std::string_view folder);

void Mount(std::shared_ptr<const IContentSource> source);
void Unmount(const IContentSource& source);
/// Replaces the content folder as the last resort.
void SetBase(std::shared_ptr<const IContentSource> source);

}  // namespace Content
