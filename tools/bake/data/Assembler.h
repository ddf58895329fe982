#pragma once

#include <functional>
#include <optional>

#include "engine/assets/DataNode.h"

namespace Bake {

/// Flattens the prefabs that an object uses, so that the game loads plain trees. docs/content.md gives the rules.
class Assembler {
public:
    /// Gives the authored data of a prefab by its name under assets/prefabs, or null.
    using FindPrefab = std::function<const DataNode*(const std::string& name)>;

    explicit Assembler(FindPrefab findPrefab) : m_findPrefab(std::move(findPrefab)) {}

    DataNode AssembleScene(DataNode scene) const;
    /// A prefab on its own, with its parameters at their defaults.
    DataNode AssemblePrefab(const std::string& name, const DataNode& place) const;

private:
    DataNode Expand(DataNode object, int depth) const;
    DataNode Instantiate(const DataNode& name, DataNode& instance, int depth) const;
    /// A prefab that is built on another takes that one's parameters too.
    void PassOnParameters(DataNode& instance, DataNode& body) const;
    void Merge(DataNode& object, const DataNode& changes, int depth) const;
    void Override(DataNode& object, const DataNode& changes, int depth) const;

    FindPrefab m_findPrefab;
};

}  // namespace Bake
