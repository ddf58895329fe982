/*
 * Turns authored layer names and numbers into indices from 0 to 31 and masks of them.
 */
#include "engine/scene/Layers.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"

int Layers::Index(std::string_view name) {
    const auto layers = Assets::ReadData("config/Layers");
    const DataNode* layer = layers->Find(name);
    return layer ? layer->AsInt() : -1;
}

int Layers::FromData(const DataNode& node) {
    const std::string& name = node.AsString();
    // Digits alone count as a number. An unknown name becomes -1, which the range check below
    // rejects.
    const int layer = name.find_first_not_of("0123456789") == std::string::npos ? node.AsInt() : Index(name);
    if (layer < 0 || layer > 31) node.Fail(fmt::format("'{}' is not a layer of config/Layers", name));
    return layer;
}

LayerMask LayerMask::FromData(const DataNode& node) {
    if (node.IsScalar()) return node.AsString() == "all" ? LayerMask() : Of(Layers::FromData(node));
    // Starts empty, unlike a default mask: layers 0 and 3 give 1 | 8 = 9.
    LayerMask mask{0};
    for (const auto& item : node.Items()) mask.bits |= FromData(item).bits;
    return mask;
}
