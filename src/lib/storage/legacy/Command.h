#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/DateTime.h"
#include "lib/storage/data/Decimal.h"

namespace Ombrel::Core::Storage {

using ValueKinds = std::variant<std::monostate, bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                                int64_t, uint64_t, float, double, KVS::Data::Decimal, DateTime, std::string>;

/// One value of the legacy store. The first alternative is an absent value.
struct Value : ValueKinds {
    /// The codes that the journal stores each kind by, in the order of the alternatives.
    static constexpr std::array<uint8_t, std::variant_size_v<ValueKinds>> TypeCodes = {0,  3,  4,  5,  6,  7,  8,  9,
                                                                                       10, 11, 12, 13, 14, 15, 16, 18};

    using ValueKinds::ValueKinds;

    uint8_t GetTypeCode() const { return TypeCodes[index()]; }
    /// The datum when it is of that kind, none otherwise.
    template <class T>
    std::optional<T> ToType() const {
        const auto* held = std::get_if<T>(this);
        return held ? std::optional<T>(*held) : std::nullopt;
    }
    /// The datum as another kind, as the store's first users converted it: numbers rounded to the nearest, ties to
    /// even; texts parsed in the invariant form; an absent value as that kind's zero. Throws std::invalid_argument
    /// for a conversion without meaning, such as a date-time to a number, and std::out_of_range for a number that
    /// does not fit.
    template <class T>
    T To() const;
    bool ToBoolean() const { return To<bool>(); }
    char16_t ToChar() const { return To<char16_t>(); }
    int8_t ToSByte() const { return To<int8_t>(); }
    uint8_t ToByte() const { return To<uint8_t>(); }
    int16_t ToInt16() const { return To<int16_t>(); }
    uint16_t ToUInt16() const { return To<uint16_t>(); }
    int32_t ToInt32() const { return To<int32_t>(); }
    uint32_t ToUInt32() const { return To<uint32_t>(); }
    int64_t ToInt64() const { return To<int64_t>(); }
    uint64_t ToUInt64() const { return To<uint64_t>(); }
    float ToSingle() const { return To<float>(); }
    double ToDouble() const { return To<double>(); }
    KVS::Data::Decimal ToDecimal() const { return To<KVS::Data::Decimal>(); }
    DateTime ToDateTime() const { return To<DateTime>(); }
};

/// One change to the legacy store, which is also one record of its journal.
struct Command {
    struct Single {
        static constexpr auto Set = "SSET";  // value
    };
    struct Generic {
        static constexpr auto Remove = "REM";
        static constexpr auto Clear = "CLR";
    };
    struct List {
        static constexpr auto BulkSet = "LBLK";   // items
        static constexpr auto Insert = "LINS";    // index, item
        static constexpr auto Remove = "LREM";    // item
        static constexpr auto RemoveAt = "LRAT";  // index
        static constexpr auto Add = "LADD";       // item
        static constexpr auto Clear = "LCLR";
    };
    struct Dictionary {
        static constexpr auto BulkSet = "DBLK";  // key, value, key, value...
        static constexpr auto Add = "DADD";      // key, value
        static constexpr auto Remove = "DREM";   // key
        static constexpr auto Clear = "DCLR";
    };

    /// Whether the store has a handler for a command of this name.
    static bool IsKnown(std::string_view name);

    std::string Name;
    std::string Key;
    std::vector<Value> Arguments;
};

/// Text as it is, an absent value as empty text, anything else in its invariant form.
std::string ToText(const Value& value);

}  // namespace Ombrel::Core::Storage
