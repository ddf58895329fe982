/*
 * Implements the JSON value, a variant whose kind is derived from the alternative it holds, and
 * the ordered object it can contain. The `As` accessors check the kind and throw, while the
 * lenient lookups fall back to a shared null or a shared empty container, so a chain of lookups
 * survives missing data. An object keeps its members in a vector and, once it is large enough, a
 * hash index of their positions. The two must change together, which is why adding, removing and
 * clearing also deal with the index.
 */
#include "engine/base/Json.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Up to this many members a plain scan finds a key; the 17th member brings the index into being.
constexpr std::size_t LargestUnindexedObject = 16;

// One shared null that outlives every lookup, so the const accessors can return a reference even
// when nothing was found.
const Json& NullJson() {
    static const Json null;
    return null;
}

[[noreturn]] void ThrowWrongKind(const char* wanted, const Json& value) {
    // In the order of `Json::Kind`, whose value is the position here. A kind added to one must be
    // added to the other.
    constexpr const char* Names[] = {"null", "a boolean", "an integer", "a real",
                                     "text", "an array",  "an object",  "written JSON"};
    throw JsonTypeError(std::string("Expected ") + wanted + " but the JSON value is " +
                        Names[static_cast<int>(value.GetKind())]);
}

std::int64_t Truncate(double value) {
    // 2^63, one more than INT64_MAX, which a double can't hold exactly. Values from here up have
    // to be caught before the cast, since casting a real that is out of range is undefined.
    constexpr double Limit = 0x1p63;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= Limit) {
        return INT64_MAX;
    }
    return value <= -Limit ? INT64_MIN : static_cast<std::int64_t>(value);
}

}  // namespace

JsonObject::JsonObject(std::initializer_list<Member> members) {
    m_members.reserve(members.size());
    for (const auto& [key, value] : members) {
        Set(key, value);
    }
}

const Json* JsonObject::Find(std::string_view key) const {
    if (!m_index.empty()) {
        // A slot holds the position plus one, so 0 means free: `SlotOf` ended its search without
        // meeting the key.
        const auto position = m_index[SlotOf(key)];
        return position == 0 ? nullptr : &m_members[position - 1].second;
    }
    for (const auto& member : m_members) {
        if (member.first == key) {
            return &member.second;
        }
    }
    return nullptr;
}

Json* JsonObject::Find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).Find(key));
}

Json& JsonObject::operator[](std::string_view key) {
    auto* value = Find(key);
    return value ? *value : Set(std::string(key), {});
}

const Json& JsonObject::operator[](std::string_view key) const {
    const auto* value = Find(key);
    return value ? *value : NullJson();
}

const Json& JsonObject::At(std::string_view key) const {
    const auto* value = Find(key);
    if (!value) {
        throw std::out_of_range("The JSON object has no key '" + std::string(key) + "'");
    }
    return *value;
}

// The returned reference points into the member vector, so adding another member may invalidate
// it.
Json& JsonObject::Set(std::string key, Json value) {
    if (auto* existing = Find(key)) {
        return *existing = std::move(value);
    }
    auto& member = m_members.emplace_back(std::move(key), std::move(value));
    // The index stays at most half full. With 17 members it gets 64 slots (51 rounded up to a
    // power of two), which last until the 33rd member forces a rebuild to 128.
    if (m_members.size() * 2 <= m_index.size()) {
        m_index[SlotOf(member.first)] = static_cast<std::uint32_t>(m_members.size());
    } else if (m_members.size() > LargestUnindexedObject || !m_index.empty()) {
        RebuildIndex();
    }
    return member.second;
}

bool JsonObject::Remove(std::string_view key) {
    const auto found = std::ranges::find(m_members, key, &Member::first);
    if (found == m_members.end()) {
        return false;
    }
    // Erasing moves later members down by one, so the positions stored for them are stale and the
    // index is built anew. Removal therefore costs time in proportion to the size of the object.
    m_members.erase(found);
    RebuildIndex();
    return true;
}

void JsonObject::Clear() {
    m_members.clear();
    m_index.clear();
}

void JsonObject::Reserve(std::size_t count) {
    m_members.reserve(count);
}

// Keys are unique within an object, so with equal sizes it is enough to look up the members of one
// side in the other.
bool JsonObject::operator==(const JsonObject& other) const {
    return Size() == other.Size() && std::ranges::all_of(m_members, [&](const Member& member) {
               const auto* value = other.Find(member.first);
               return value && *value == member.second;
           });
}

// Gives the slot that holds `key`, or the free slot where it belongs, by stepping on from its hash
// and wrapping at the end. The index must not be empty, its size must be a power of two for the
// mask to work, and it needs a free slot for the search to end.
std::size_t JsonObject::SlotOf(std::string_view key) const {
    const auto mask = m_index.size() - 1;
    auto slot = std::hash<std::string_view>{}(key)&mask;
    while (m_index[slot] != 0 && m_members[m_index[slot] - 1].first != key) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void JsonObject::RebuildIndex() {
    m_index.clear();
    // Small objects end up with no index, also when a removal has just brought them down to 16
    // members.
    if (m_members.size() <= LargestUnindexedObject) {
        return;
    }
    m_index.resize(std::bit_ceil(m_members.size() * 3));
    for (std::uint32_t i = 0; i < m_members.size(); ++i) {
        m_index[SlotOf(m_members[i].first)] = i + 1;
    }
}

Json::Kind Json::GetKind() const {
    // One entry for each alternative of `m_value`, in the same order. Signed and unsigned integers
    // share a kind, as do float and double.
    constexpr Kind KindOfAlternative[] = {Kind::Null, Kind::Bool,   Kind::Integer, Kind::Integer, Kind::Real,
                                          Kind::Real, Kind::String, Kind::Array,   Kind::Object,  Kind::Written};
    return KindOfAlternative[m_value.index()];
}

std::string Json::ToString() const {
    return IsString() ? AsString() : Dump();
}

bool Json::AsBool() const {
    if (!IsBool()) {
        ThrowWrongKind("a boolean", *this);
    }
    return std::get<bool>(m_value);
}

std::int64_t Json::AsLong() const {
    if (const auto* value = std::get_if<std::int64_t>(&m_value)) {
        return *value;
    }
    if (const auto* value = std::get_if<std::uint64_t>(&m_value)) {
        // Values above INT64_MAX wrap to negative ones: 2^64 - 1 becomes -1. The reader wraps
        // large integers in the same way.
        return static_cast<std::int64_t>(*value);
    }
    return Truncate(AsDouble());
}

double Json::AsDouble() const {
    return std::visit(
        [this]<class T>(const T& value) -> double {
            // bool counts as arithmetic in C++, so it is excluded by hand to keep true from
            // passing as 1.
            if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>) {
                return static_cast<double>(value);
            } else {
                ThrowWrongKind("a number", *this);
            }
        },
        m_value);
}

const std::string& Json::AsString() const {
    if (!IsString()) {
        ThrowWrongKind("text", *this);
    }
    return std::get<std::string>(m_value);
}

const Json::Array& Json::AsArray() const {
    if (!IsArray()) {
        ThrowWrongKind("an array", *this);
    }
    return std::get<Array>(m_value);
}

Json::Array& Json::AsArray() {
    // Going through the const overload shares its check. Casting the const away is sound because
    // this object is not const here.
    return const_cast<Array&>(std::as_const(*this).AsArray());
}

const Json::Object& Json::AsObject() const {
    if (!IsObject()) {
        ThrowWrongKind("an object", *this);
    }
    return std::get<Object>(m_value);
}

Json::Object& Json::AsObject() {
    return const_cast<Object&>(std::as_const(*this).AsObject());
}

const JsonWritten& Json::AsWritten() const {
    if (!IsWritten()) {
        ThrowWrongKind("written JSON", *this);
    }
    return std::get<JsonWritten>(m_value);
}

std::string Json::StringOr(std::string_view fallback) const {
    return IsString() ? AsString() : std::string(fallback);
}

const Json::Array& Json::Elements() const {
    static const Array none;
    return IsArray() ? AsArray() : none;
}

const Json::Object& Json::Members() const {
    static const Object none;
    return IsObject() ? AsObject() : none;
}

const Json* Json::Find(std::string_view key) const {
    return Members().Find(key);
}

Json* Json::Find(std::string_view key) {
    return IsObject() ? AsObject().Find(key) : nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    return Members()[key];
}

const Json& Json::operator[](std::size_t index) const {
    return index < Elements().size() ? Elements()[index] : NullJson();
}

Json& Json::operator[](std::string_view key) {
    if (IsNull()) {
        m_value = Object();
    }
    return AsObject()[key];
}

Json& Json::operator[](std::size_t index) {
    return AsArray().at(index);
}

Json& Json::Append(Json value) {
    if (IsNull()) {
        m_value = Array();
    }
    return AsArray().emplace_back(std::move(value));
}

std::size_t Json::Size() const {
    return IsArray() ? AsArray().size() : Members().Size();
}

bool Json::operator==(const Json& other) const {
    // With a real on either side both are compared as doubles, so 3 equals 3.0, and integers
    // beyond 2^53 may be rounded first. Two integers go to the variant's own comparison, which
    // also compares alternatives; that works because the unsigned one is used just for values
    // above INT64_MAX.
    if (IsNumber() && other.IsNumber() && (IsReal() || other.IsReal())) {
        return AsDouble() == other.AsDouble();
    }
    return m_value == other.m_value;
}
