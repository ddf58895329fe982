#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Maths.h"

/// A mistake in authored content. Its message begins with the file and line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A piece of authored data (nothing, a scalar, a list or a map in written order) that remembers where it was written.
/// The bake makes these from YAML and the game reads them from the baked form. Reading one as what it is not throws
/// a `ContentError`.
class DataNode {
public:
    enum class Kind : uint8_t { Null, Scalar, List, Map };

    DataNode() = default;
    explicit DataNode(Kind kind) : m_kind(kind) {}
    explicit DataNode(std::string scalar) : m_kind(Kind::Scalar), m_scalar(std::move(scalar)) {}

    static DataNode Decode(std::string_view bytes);
    std::string Encode() const;

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsScalar() const { return m_kind == Kind::Scalar; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }

    const std::string& AsString() const;
    bool AsBool() const;
    int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    /// A list of numbers, or one number for all components.
    Vec2 AsVec2() const { return AsVector(2); }
    Vec3 AsVec3() const { return AsVector(3); }
    Vec4 AsVec4() const { return AsVector(4); }
    /// "#RRGGBB" or "#RRGGBBAA", or a list of three or four numbers.
    Colour AsColour() const;

    /// A list's items or a map's values; none for a null node.
    std::span<const DataNode> Items() const;
    std::vector<DataNode>& MutableItems() { return m_items; }
    /// The key under which this node stands in its map.
    const std::string& Key() const { return m_key; }
    const DataNode* Find(std::string_view key) const;
    DataNode* Find(std::string_view key);
    /// A null node when the key is absent.
    const DataNode& operator[](std::string_view key) const;
    const DataNode& Require(std::string_view key) const;
    /// Fails on any other key, so that a misspelt one does not go unnoticed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    DataNode& Add(DataNode item);
    DataNode& Set(std::string key, DataNode value);
    void Erase(std::string_view key);

    void SetPlace(std::shared_ptr<const std::string> file, int line);
    /// Returns this node, moved to where the other was written.
    DataNode&& At(const DataNode& other) &&;
    /// "file:line".
    std::string Place() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    friend class DataNodeCoder;

    Vec4 AsVector(size_t size) const;

    Kind m_kind = Kind::Null;
    int m_line = 0;
    std::shared_ptr<const std::string> m_file;
    std::string m_key;
    std::string m_scalar;
    std::vector<DataNode> m_items;
};
