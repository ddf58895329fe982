/*
 * Chooses at compile time how a field of type T is read, remapped and animated, and packs the
 * result into a table of plain function pointers. Read and Remap branch on the type and call
 * themselves for the contents of containers, so nested fields need no code of their own. Structs
 * that describe themselves are handed on to their TypeInfo, whose fields in turn carry such
 * tables. In a clone the values are copied first and remapped afterwards, because Remap looks up
 * the pointers that it finds in the value.
 */
#pragma once

#include <map>
#include <optional>

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

template <class T>
const TypeInfo& TypeOf();

/// How each type of field is read from data, remapped in a clone and animated. Fields may be:
/// - numbers, flags, strings, vectors, `Quat` (Euler angles), `Rect`, `Colour` (hex or a palette name), `DataNode`;
/// - enumerations with `VELMORA_ENUM` (a name, a number, or a list of names for a bit set);
/// - `Handle<T>`: an object's path (see References.h) or `{prefab: name}`;
/// - `shared_ptr<T>`: an asset's name, or a map with the fields and, for a subclass, its `class`;
/// - a struct with its own `Describe`, or with `static T FromData(const DataNode&)`;
/// - `vector`, `map` and `optional` of these.
namespace Values {

// True when T is an instance of the given template, whatever its arguments: Is<std::vector<int>,
// std::vector> holds, Is<int, std::vector> does not.
template <class T, template <class...> class Template>
inline constexpr bool Is = false;
template <template <class...> class Template, class... Args>
inline constexpr bool Is<Template<Args...>, Template> = true;

using TypeTest = bool (*)(Tracked&);

Tracked& ReadReference(const DataNode& node, const ReadContext& context, TypeTest isWanted,
                       const std::type_info& wanted);
int64_t ReadEnum(const DataNode& node, const EnumTable& table);
int64_t ReadInteger(const DataNode& node, int64_t min, uint64_t max);
Colour ReadColour(const DataNode& node);
std::shared_ptr<Described> ReadInline(const DataNode& node, const ReadContext& context, const std::type_info& wanted);
/// A copy of an inline object with its references remapped; null for one that is shared instead, such as an asset.
std::shared_ptr<Described> CloneInline(const Described& object, const CloneMap& clones);
[[noreturn]] void FailWrongClass(const DataNode& node, const std::type_info& wanted);

// The test is passed as a captureless lambda, so ReadReference can stay out of the header and
// still judge candidates by T.
template <class T>
void Read(Handle<T>& value, const DataNode& node, const ReadContext& context) {
    const auto isWanted = [](Tracked& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
    value = dynamic_cast<T*>(&ReadReference(node, context, isWanted, typeid(T)));
}

// Declared ahead because the overload for shared_ptr below calls it for types such as std::string,
// for which lookup at instantiation would not find a later declaration in this namespace. Handle
// and shared_ptr still go to their own overloads, which are more specialised.
template <class T>
void Read(T& value, const DataNode& node, const ReadContext& context);

template <class T>
void Read(std::shared_ptr<T>& value, const DataNode& node, const ReadContext& context) {
    using Plain = std::remove_const_t<T>;
    // Only types that can be loaded as assets take a scalar as a name; for others a scalar goes on
    // to the branches below.
    if constexpr (std::is_base_of_v<Described, T> || requires { T::LoadAsset(""); }) {
        if (node.IsScalar()) {
            try {
                value = Assets::Load<Plain>(node.AsString());
            } catch (const ContentError& error) {
                // Reported again through the node, so that the failure is tied to the place that
                // names the asset.
                node.Fail(error.what());
            }
            return;
        }
    }
    // Comes before the Described branch, so a class with its own FromData decides for itself how a
    // map is read.
    if constexpr (requires {
                      { T::FromData(node) } -> std::convertible_to<std::shared_ptr<T>>;
                  }) {
        value = T::FromData(node);
    } else if constexpr (std::is_base_of_v<Described, T>) {
        // The data may name a registered class that is unrelated to T; the cast then gives null
        // and the node fails.
        value = std::dynamic_pointer_cast<T>(ReadInline(node, context, typeid(T)));
        if (!value) FailWrongClass(node, typeid(T));
    } else if constexpr (requires { T::LoadAsset(""); }) {
        node.Fail("expected an asset's name");
    } else {
        // Filled while still non-const, then moved into the field, which may point to const.
        auto plain = std::make_shared<Plain>();
        Read(*plain, node, context);
        value = std::move(plain);
    }
}

template <class T>
void Read(T& value, const DataNode& node, const ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        value = node.AsBool();
    } else if constexpr (std::is_integral_v<T>) {
        // The limits of T are the allowed range: a uint8_t takes 0 to 255, and 256 fails instead
        // of wrapping to 0.
        value = static_cast<T>(ReadInteger(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(node.AsDouble());
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadEnum(node, DescribeEnum(value)));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.AsString();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, IVec2>) {
        value = node.AsVec2();
    } else if constexpr (std::is_same_v<T, Vec3>) {
        value = node.AsVec3();
    } else if constexpr (std::is_same_v<T, Vec4>) {
        value = node.AsVec4();
    } else if constexpr (std::is_same_v<T, Quat>) {
        value = Maths::FromEuler(node.AsVec3());
    } else if constexpr (std::is_same_v<T, Rect>) {
        const Vec4 numbers = node.AsVec4();
        value = {numbers.x, numbers.y, numbers.z, numbers.w};
    } else if constexpr (std::is_same_v<T, Colour>) {
        value = ReadColour(node);
    } else if constexpr (std::is_same_v<T, DataNode>) {
        value = node;
    } else if constexpr (Is<T, std::optional>) {
        // The optional is filled with a fresh default before reading, so nothing of an earlier
        // value remains.
        Read(value.emplace(), node, context);
    } else if constexpr (Is<T, std::vector>) {
        // Authored items replace the defaults set by the class; they are not added to them.
        value.clear();
        // A single item needs no brackets.
        for (const DataNode& item : node.IsList() ? node.Items() : std::span(&node, 1)) {
            // A null item keeps its place with a default value: [1, null, 3] read as integers
            // gives 1, 0, 3. The separate variable also lets vector<bool> work, whose elements
            // cannot be bound to a bool&.
            typename T::value_type element{};
            if (!item.IsNull()) Read(element, item, context);
            value.push_back(std::move(element));
        }
    } else if constexpr (Is<T, std::map>) {
        if (!node.IsMap()) node.Fail("expected a map");
        value.clear();
        for (const DataNode& item : node.Items()) {
            typename T::key_type key{};
            // The key goes through Read as a node of its own, so it may be of another type than a
            // string, such as an enumeration or an integer.
            Read(key, DataNode(item.Key()).At(item), context);
            Read(value[key], item, context);
        }
    } else if constexpr (requires { T::FromData(node, context); }) {
        // The form of FromData that takes the context wins when a type has both.
        value = T::FromData(node, context);
    } else if constexpr (requires { T::FromData(node); }) {
        value = T::FromData(node);
    } else {
        static_assert(requires { &T::Describe; }, "This type cannot be a field: see the list in Values.h");
        TypeOf<T>().Read(&value, node, context);
    }
}

// Redirects references inside a copied value from the originals to their clones. Types that match
// no branch hold nothing to redirect and are left as they are.
template <class T>
void Remap(T& value, const CloneMap& clones) {
    if constexpr (Is<T, Handle>) {
        const auto clone = clones.find(value.GetTracked());
        // A target outside the cloned subtree is not in the map, so the clone goes on pointing at
        // the same object as the original.
        if (clone != clones.end()) value = dynamic_cast<decltype(value.Get())>(clone->second);
    } else if constexpr (Is<T, std::shared_ptr>) {
        if constexpr (std::is_base_of_v<Described, typename T::element_type>) {
            // After the copy both owners share one inline object; this gives the clone its own.
            // When CloneInline returns null, the pointer stays shared.
            const auto clone = value ? CloneInline(*value, clones) : nullptr;
            if (clone) value = std::dynamic_pointer_cast<typename T::element_type>(clone);
        }
    } else if constexpr (Is<T, std::optional>) {
        if (value) Remap(*value, clones);
    } else if constexpr (Is<T, std::vector> && !std::is_same_v<T, std::vector<bool>>) {
        // vector<bool> is left out because its proxy elements cannot bind to auto&, and flags hold
        // no references.
        for (auto& item : value) Remap(item, clones);
    } else if constexpr (Is<T, std::map>) {
        // Only the mapped values are remapped; keys are const inside a map.
        for (auto& item : value) Remap(item.second, clones);
    } else if constexpr (requires { value.Remap(clones); }) {
        value.Remap(clones);
    } else if constexpr (requires { &T::Describe; }) {
        TypeOf<T>().Remap(&value, clones);
    }
}

// Unused components are 0. Each overload here is paired with a FromNumbers below, and a type needs
// both to be animated.
inline Vec4 ToNumbers(float value) {
    return {value, 0, 0, 0};
}
inline Vec4 ToNumbers(int value) {
    return {value, 0, 0, 0};
}
inline Vec4 ToNumbers(bool value) {
    return {value, 0, 0, 0};
}
inline Vec4 ToNumbers(Vec2 value) {
    return {value, 0, 0};
}
inline Vec4 ToNumbers(Vec3 value) {
    return {value, 0};
}
inline Vec4 ToNumbers(Vec4 value) {
    return value;
}
inline Vec4 ToNumbers(Colour value) {
    return value.ToVec();
}
inline void FromNumbers(float& value, Vec4 numbers) {
    value = numbers.x;
}
inline void FromNumbers(int& value, Vec4 numbers) {
    // Rounded, so an animation from 0 to 3 shows 2 at 1.6, where a cast would still give 1.
    value = Maths::RoundToInt(numbers.x);
}
inline void FromNumbers(bool& value, Vec4 numbers) {
    // A flag blended from 0 to 1 switches just past the middle; exactly 0.5 is still false.
    value = numbers.x > 0.5f;
}
inline void FromNumbers(Vec2& value, Vec4 numbers) {
    value = numbers;
}
inline void FromNumbers(Vec3& value, Vec4 numbers) {
    value = numbers;
}
inline void FromNumbers(Vec4& value, Vec4 numbers) {
    value = numbers;
}
inline void FromNumbers(Colour& value, Vec4 numbers) {
    value = Colour::FromVec(numbers);
}

// Builds the table for one type. The two number functions stay null unless set below, and
// BoundField::IsAnimatable relies on that.
template <class T>
constexpr ValueOperations MakeOperations() {
    ValueOperations operations{
        [](void* value, const DataNode& node, const ReadContext& context) {
            Read(*static_cast<T*>(value), node, context);
        },
        [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); },
        [](void* value, const CloneMap& clones) { Remap(*static_cast<T*>(value), clones); },
        [](void* value) { *static_cast<T*>(value) = T(); },
    };
    // FromNumbers takes its value by non-const reference, so no conversion can make a type match:
    // float qualifies, while double and enumerations do not.
    if constexpr (requires(T& value) { FromNumbers(value, Vec4()); }) {
        operations.getNumbers = [](const void* value) { return ToNumbers(*static_cast<const T*>(value)); };
        operations.setNumbers = [](void* value, Vec4 numbers) { FromNumbers(*static_cast<T*>(value), numbers); };
    }
    return operations;
}

// One constant for each type with static storage, so a FieldInfo can keep a pointer to it.
template <class T>
inline constexpr ValueOperations Operations = MakeOperations<T>();

}  // namespace Values
