/*
 * Converts a value to its type code and bytes, and back. SerializeValue writes the code and lets
 * the held type choose the Write overload; DeserializeValue first makes a blank value of the type
 * that the code names, which then chooses the Read overload. The two overloads for a type must
 * agree on its layout, as nothing else in the payload describes it.
 */
#include "lib/storage/legacy/JournalValue.h"

#include "engine/base/Bytes.h"
#include "engine/base/Utf.h"

namespace Ombrel::Core::Storage::JournalValue {
namespace {

using KVS::Data::Decimal;

constexpr auto& TypeCodes = Value::TypeCodes;

// A decimal is one 128-bit number, and a date-time one of 64 bits, with these fields above the magnitude.
constexpr int DecimalScaleShift = 112;
constexpr int DecimalSignShift = 127;
constexpr int DateKindShift = 62;

void Write(ByteWriter&, std::monostate) {}

template <class T>
    requires std::is_arithmetic_v<T>
void Write(ByteWriter& writer, T value) {
    writer.Write<T>(value);
}

void Write(ByteWriter& writer, char16_t value) {
    writer.WriteBytes(ToText(value));
}

void Write(ByteWriter& writer, const std::string& value) {
    writer.WriteBytes(value);
}

void Write(ByteWriter& writer, const Decimal& value) {
    // A negative value with coefficient 1234 and scale 2 becomes 1234 | 2 << 112 | 1 << 127.
    writer.Write<__uint128_t>(value.coefficient | __uint128_t(value.scale) << DecimalScaleShift |
                              __uint128_t(value.negative) << DecimalSignShift);
}

void Write(ByteWriter& writer, DateTime value) {
    // Local times are stored as UTC ticks but keep their local kind, so Read can turn them back
    // into the local time of wherever the file is opened.
    const auto ticks = (value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value).Ticks();
    writer.Write<uint64_t>(ticks | static_cast<uint64_t>(value.Kind()) << DateKindShift);
}

void Read(ByteReader&, std::monostate&) {}

template <class T>
    requires std::is_arithmetic_v<T>
void Read(ByteReader& reader, T& value) {
    value = reader.Read<T>();
}

// Chosen over the template, being no template itself. A byte other than 0 reads as true.
void Read(ByteReader& reader, bool& value) {
    value = reader.Read<uint8_t>() != 0;
}

void Read(ByteReader& reader, char16_t& value) {
    if (reader.AtEnd()) throw MalformedData("a character has no bytes");
    // Only the first UTF-16 unit is kept. The check above is needed because front() has no meaning
    // on an empty string.
    value = Utf::ToUtf16(reader.Rest()).front();
}

// Needs no length, as the text runs to the end of the payload.
void Read(ByteReader& reader, std::string& value) {
    value = reader.Rest();
}

void Read(ByteReader& reader, Decimal& value) {
    const auto bits = reader.Read<__uint128_t>();
    value = {bits & Decimal::MaxCoefficient, static_cast<uint8_t>(bits >> DecimalScaleShift),
             bits >> DecimalSignShift != 0};
    if (value.scale > Decimal::MaxScale) throw MalformedData("a decimal's scale is out of range");
}

void Read(ByteReader& reader, DateTime& value) {
    const auto bits = reader.Read<uint64_t>();
    const auto kind = bits >> DateKindShift;
    const auto ticks = static_cast<int64_t>(bits - (kind << DateKindShift));
    if (ticks > DateTime::MaxTicks) throw MalformedData("a date-time is out of range");
    value = DateTime(ticks, kind == 0 ? DateTimeKind::Unspecified : DateTimeKind::Utc);
    // The ticks were read as UTC just above, so the conversion starts from the right moment.
    if (kind >= static_cast<uint64_t>(DateTimeKind::Local)) value = value.ToLocalTime();
}

template <std::size_t... Kinds>
Value BlankOfCode(uint8_t code, std::index_sequence<Kinds...>) {
    // The position of the code in TypeCodes becomes the index of the alternative, so that table
    // must keep the order of the variant's types.
    Value value;
    ((code == TypeCodes[Kinds] ? void(value.emplace<Kinds>()) : void()), ...);
    return value;
}

}  // namespace

std::string SerializeValue(const Value& value) {
    std::string payload(1, static_cast<char>(value.GetTypeCode()));
    ByteWriter writer(payload);
    std::visit([&](const auto& held) { Write(writer, held); }, value);
    return payload;
}

Value DeserializeValue(std::string_view payload) {
    ByteReader reader(payload);
    auto value = BlankOfCode(reader.Read<uint8_t>(), std::make_index_sequence<TypeCodes.size()>());
    std::visit([&](auto& held) { Read(reader, held); }, value);
    return value;
}

}  // namespace Ombrel::Core::Storage::JournalValue
