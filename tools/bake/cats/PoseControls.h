#pragma once

#include "engine/base/Maths.h"

#include <map>
#include <string>
#include <vector>

class DataNode;

namespace Bake {

/// The handles by which recipes pose a cat: three numbers each, zero unless set. `poses.yaml` explains them.
class PoseControls {
public:
    /// A control that a recipe's name stands for. The name of a pair stands for both, mirrored on the left.
    struct Target {
        std::string Name;
        Vec3 Mirror{1.0f};
    };

    /// Fails on a name that is no control.
    static std::vector<Target> Resolve(const std::string& name, const DataNode& where);

    /// A list of up to three numbers (the rest are zero), or one number for all three.
    static Vec3 ReadValue(const DataNode& value);

    Vec3 operator[](const std::string& name) const;
    void Add(const std::vector<Target>& targets, Vec3 value);
    /// Sets every control that the map names.
    void Set(const DataNode& values);

private:
    std::map<std::string, Vec3> m_values;
};

}  // namespace Bake
