#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/base/DateTime.h"
#include "lib/storage/data/Decimal.h"

namespace Ombrel::Core::Storage {

/// One value of the legacy store. The first alternative is an absent value.
using Value = std::variant<std::monostate, bool, char16_t, int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t,
                           int64_t, uint64_t, float, double, KVS::Data::Decimal, DateTime, std::string>;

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
