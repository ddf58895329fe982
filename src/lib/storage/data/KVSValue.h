#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/base/DateTime.h"
#include "lib/storage/data/Decimal.h"

namespace Ombrel::Core::KVS::Data {

class KVSDictionary;
class KVSList;

/// Stored text may be absent, which is not the same as empty.
using KVSText = std::optional<std::string>;

/// One stored value. No kind ever converts into another. The position of a kind in this list is its tag in the save
/// file, so new kinds go at the end. The containers are never null.
using KVSValue = std::variant<bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double,
                              Decimal, KVSText, DateTime, std::shared_ptr<KVSDictionary>, std::shared_ptr<KVSList>>;

/// An entry holds another kind than the one asked for. The entry is left as it was.
class KVSTypeException : public std::runtime_error {
public:
    KVSTypeException(std::string_view expected, std::string_view found);
    KVSTypeException(const KVSValue& expected, const KVSValue& found);
};

/// What `value` holds; throws KVSTypeException unless that is a `T`.
template <class T>
const T& As(const KVSValue& value) {
    const auto* held = std::get_if<T>(&value);
    if (!held) throw KVSTypeException(KVSValue(std::in_place_type<T>), value);
    return *held;
}

/// Stores `value` in `held` unless the two are equal, and tells whether it did. Any NaN equals any other. A date-time
/// that is not UTC is refused with an error in the log; another kind throws KVSTypeException.
bool Update(KVSValue& held, KVSValue value);

/// `value` as a new entry holds it: a date-time that is not UTC is refused as by `Update`, leaving the zero date-time.
KVSValue NewEntry(KVSValue value);

/// These two reach into `value` if it is a container; scalars track nothing.
bool HasModifications(const KVSValue& value);
void SetModifications(const KVSValue& value, bool modified);

}  // namespace Ombrel::Core::KVS::Data
