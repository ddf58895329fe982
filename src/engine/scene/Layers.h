#pragma once

#include <cstdint>
#include <string_view>

class DataNode;

/// An object is on one of 32 layers, which config/Layers names. Cameras, lights and ray casts choose by mask.
namespace Layers {

/// -1 for an unknown name.
int Index(std::string_view name);
/// A layer's name or number.
int FromData(const DataNode& node);

}  // namespace Layers

/// Authored as `all`, one layer or a list of layers.
struct LayerMask {
    uint32_t bits = ~0u;

    static LayerMask FromData(const DataNode& node);
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0}; }

    bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    bool operator==(const LayerMask&) const = default;
};
