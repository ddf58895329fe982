/*
 * Holds the non-template half of field reading, which the templates in Values.h call with
 * type-erased arguments. Enumerations, integers and colours are turned from a node into a plain
 * value, or the node fails. Inline objects are made through TypeInfo: one function creates and
 * loads them from data, the other repeats them for a clone.
 */
#include "engine/assets/Values.h"

#include <fmt/format.h>

namespace Values {

int64_t ReadEnum(const DataNode& node, const EnumTable& table) {
    if (node.IsList()) {
        int64_t bits = 0;
        // The names in a list are OR-ed together, so an empty list gives 0.
        for (const auto& item : node.Items()) bits |= ReadEnum(item, table);
        return bits;
    }
    const std::string& name = node.AsString();
    if (const auto value = table.Parse(name, true)) return *value;
    // Names are tried first; only text made of digits and minus signs is then read as a number.
    if (name.find_first_not_of("-0123456789") == std::string::npos) return node.AsInt64();

    std::vector<std::string_view> names;
    for (const auto& entry : table.Entries()) names.push_back(entry.name);
    node.Fail(fmt::format("'{}' is none of {}", name, fmt::join(names, ", ")));
}

int64_t ReadInteger(const DataNode& node, int64_t min, uint64_t max) {
    const int64_t value = node.AsInt64();
    // A plain comparison would convert the signed value to unsigned; cmp_greater compares the true
    // values.
    if (value < min || std::cmp_greater(value, max)) node.Fail(fmt::format("{} is out of range", value));
    return value;
}

Colour ReadColour(const DataNode& node) {
    return node.IsScalar() && !node.AsString().starts_with('#') ? Assets::NamedColour(node) : node.AsColour();
}

std::shared_ptr<Described> ReadInline(const DataNode& node, const ReadContext& context, const std::type_info& wanted) {
    const DataNode* className = node.Find("class");
    const TypeInfo* type = className ? TypeInfo::Find(className->AsString()) : &TypeInfo::Of(wanted);
    if (!type) className->Fail(fmt::format("unknown class '{}'", className->AsString()));
    auto object = type->Create();
    if (!object) node.Fail(fmt::format("a {} cannot be made: name a registered class with 'class'", type->Name()));
    LoadFields(*object, node, context);
    return object;
}

std::shared_ptr<Described> CloneInline(const Described& object, const CloneMap& clones) {
    if (dynamic_cast<const Asset*>(&object)) return nullptr;
    const TypeInfo& type = object.GetType();
    auto clone = type.Create();
    if (!clone) return nullptr;
    // TypeInfo needs the address of the complete object, which dynamic_cast to void* gives even
    // when Described is not at its start.
    type.Copy(dynamic_cast<void*>(clone.get()), dynamic_cast<const void*>(&object));
    // Must follow Copy, since it looks up the references just copied, and precede OnLoaded, which
    // then sees the clone's own.
    type.Remap(dynamic_cast<void*>(clone.get()), clones);
    clone->OnLoaded();
    return clone;
}

void FailWrongClass(const DataNode& node, const std::type_info& wanted) {
    node.Fail(fmt::format("'{}' is not a {}", node["class"].AsString(), ShortTypeName(wanted)));
}

}  // namespace Values
