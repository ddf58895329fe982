#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class Json;

/// A JSON value was used as a kind that it is not.
class JsonTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The members of a JSON object, in the order in which their keys were first set.
class JsonObject {
public:
    using Member = std::pair<std::string, Json>;

    JsonObject();
    JsonObject(std::initializer_list<Member> members);

    /// The value under `key`, or nullptr. The pointer lasts until a key is added or removed.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// The value under `key`, added as null when it is missing.
    Json& operator[](std::string_view key);
    /// The value under `key`, or null.
    const Json& operator[](std::string_view key) const;
    /// The value under `key`; throws std::out_of_range when it is missing.
    const Json& At(std::string_view key) const;

    /// A key that is already there keeps its position.
    Json& Set(std::string key, Json value);
    bool Remove(std::string_view key);
    void Clear();
    void Reserve(std::size_t count);

    std::size_t Size() const;
    bool Empty() const;
    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;

    /// Order does not matter to equality.
    bool operator==(const JsonObject& other) const;

private:
    std::size_t SlotOf(std::string_view key) const;
    void RebuildIndex();

    std::vector<Member> m_members;
    /// Open-addressed positions (plus one) in `m_members`. Small objects are searched directly and leave it empty.
    std::vector<std::uint32_t> m_index;
};

/// The JSON text of one value, written once and then set as it stands into whatever is written with it, such as a
/// large record that many replies carry: it is neither escaped nor copied again. Nothing reads into it or checks it;
/// copies share the text.
class JsonWritten {
public:
    explicit JsonWritten(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))) {}

    const std::string& Text() const { return *m_text; }
    bool operator==(const JsonWritten& other) const { return Text() == other.Text(); }

private:
    std::shared_ptr<const std::string> m_text;
};

struct JsonStyle {
    /// Line breaks and tabs, for people to read.
    bool formatted = false;
    /// Everything outside printable ASCII as \uXXXX instead of raw UTF-8.
    bool escapeNonAscii = false;
};

/// A JSON value: null, a boolean, an integer, a real, text, an array or an object, or one written beforehand
/// (`JsonWritten`). Copies are deep, but for the text of a written one.
///
///     Json body = Json::Object{{"id", 7}, {"tags", Json::Array{"cosy", "sleepy"}}};
///     body["name"] = "Mochi";
///     const auto level = reply["user"]["level"].IntOr(1);
///
/// `AsX` throws JsonTypeError on another kind, `XOr` falls back instead. Integers and reals convert into each other
/// (a real is truncated), since the writer spells 3.0 as 3; nothing else converts.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Object, Written };
    using Array = std::vector<Json>;
    using Object = JsonObject;

    /// Input nested deeper than this is malformed.
    static constexpr int MaxDepth = 256;

    Json() = default;
    Json(std::nullptr_t) {}
    template <std::same_as<bool> T>
    Json(T value) : m_value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Json(T value) : m_value(static_cast<std::int64_t>(value)) {
        if (std::cmp_greater(value, INT64_MAX)) {
            m_value = static_cast<std::uint64_t>(value);
        }
    }
    /// Stays a float, so that 0.1f is written as 0.1.
    Json(float value) : m_value(value) {}
    Json(double value) : m_value(value) {}
    Json(const char* value) : m_value(std::string(value)) {}
    Json(std::string_view value) : m_value(std::string(value)) {}
    Json(std::string value) : m_value(std::move(value)) {}
    Json(Array value) : m_value(std::move(value)) {}
    Json(Object value) : m_value(std::move(value)) {}
    Json(JsonWritten value) : m_value(std::move(value)) {}
    template <class T>
        requires(!std::same_as<T, Json> && std::convertible_to<const T&, Json>)
    Json(const std::vector<T>& values) : m_value(Array(values.begin(), values.end())) {}
    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

    /// Reads the first value of `text`. The reader is lenient and silent: commas are optional, an unterminated string
    /// runs to the end, integers wrap at 64 bits, and whatever is malformed gives null.
    static Json Parse(std::string_view text);
    /// Compact UTF-8 by default. Bytes that are not UTF-8 are written as U+FFFD.
    std::string Dump(JsonStyle style = {}) const;
    /// For messages: text as it is, anything else as compact JSON.
    std::string ToString() const;

    Kind GetKind() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsInteger() const { return GetKind() == Kind::Integer; }
    bool IsReal() const { return GetKind() == Kind::Real; }
    bool IsNumber() const { return IsInteger() || IsReal(); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    bool IsObject() const { return std::holds_alternative<Object>(m_value); }
    bool IsWritten() const { return std::holds_alternative<JsonWritten>(m_value); }

    bool AsBool() const;
    std::int64_t AsLong() const;
    int AsInt() const { return static_cast<int>(AsLong()); }
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();
    const JsonWritten& AsWritten() const;

    bool BoolOr(bool fallback) const { return IsBool() ? AsBool() : fallback; }
    std::int64_t LongOr(std::int64_t fallback) const { return IsNumber() ? AsLong() : fallback; }
    int IntOr(int fallback) const { return IsNumber() ? AsInt() : fallback; }
    double DoubleOr(double fallback) const { return IsNumber() ? AsDouble() : fallback; }
    float FloatOr(float fallback) const { return IsNumber() ? AsFloat() : fallback; }
    std::string StringOr(std::string_view fallback = {}) const;
    /// The elements or members to loop over; empty for any other kind.
    const Array& Elements() const;
    const Object& Members() const;

    /// The member under `key`; nullptr when it is missing or this is no object.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// The member or element, or null, so that lookups chain.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    /// The member, added when it is missing. A null becomes an object first.
    Json& operator[](std::string_view key);
    /// The element; throws when there is none.
    Json& operator[](std::size_t index);
    /// The member; throws when there is none.
    const Json& At(std::string_view key) const { return AsObject().At(key); }
    /// A null becomes an array first.
    Json& Append(Json value);
    /// The number of elements or members; 0 for any other kind.
    std::size_t Size() const;

    /// Numbers are equal by value, whatever their kinds.
    bool operator==(const Json& other) const;

private:
    friend class JsonWriter;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, Array, Object,
                 JsonWritten>
        m_value;
};

inline JsonObject::JsonObject() = default;

inline std::size_t JsonObject::Size() const {
    return m_members.size();
}

inline bool JsonObject::Empty() const {
    return m_members.empty();
}

inline std::vector<JsonObject::Member>::const_iterator JsonObject::begin() const {
    return m_members.begin();
}

inline std::vector<JsonObject::Member>::const_iterator JsonObject::end() const {
    return m_members.end();
}
