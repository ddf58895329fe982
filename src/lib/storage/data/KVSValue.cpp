/*
 * Carries out the rules for replacing, adding and tracking stored values. Update and NewEntry
 * share one check for date-times, while HasModifications and SetModifications share one lookup
 * that finds the container inside a value. Scalars yield no container, so both leave them alone.
 */
#include "lib/storage/data/KVSValue.h"

#include <cmath>

#include "engine/base/Console.h"
#include "engine/base/Format.h"
#include "lib/storage/data/KVSDictionary.h"

namespace Ombrel::Core::KVS::Data {
namespace {

std::string KindName(const KVSValue& value) {
    // The names follow the order of the variant's alternatives, since index() selects one. The
    // assertion below catches a missing name but not two in the wrong order.
    constexpr const char* Names[] = {"ValueBool",    "ValueByte",   "ValueShort",    "ValueUShort", "ValueInt",
                                     "ValueUInt",    "ValueLong",   "ValueULong",    "ValueFloat",  "ValueDouble",
                                     "ValueDecimal", "ValueString", "ValueDateTime", "Dictionary",  "List"};
    static_assert(std::size(Names) == std::variant_size_v<KVSValue>);
    return std::string("Ombrel.Core.KVS.Data.KVS") + Names[value.index()];
}

bool IsNaN(const KVSValue& value) {
    if (const auto* single = std::get_if<float>(&value)) return std::isnan(*single);
    return std::holds_alternative<double>(value) && std::isnan(std::get<double>(value));
}

bool Refuses(const KVSValue& value) {
    const auto* time = std::get_if<DateTime>(&value);
    if (!time || time->Kind() == DateTimeKind::Utc) return false;
    Console::Error("KVS Requires you to use UTC format DateTimes!");
    return true;
}

IKVSTrackModifications* ContainerIn(const KVSValue& value) {
    if (const auto* dictionary = std::get_if<std::shared_ptr<KVSDictionary>>(&value)) return dictionary->get();
    const auto* list = std::get_if<std::shared_ptr<KVSList>>(&value);
    return list ? list->get() : nullptr;
}

}  // namespace

KVSTypeException::KVSTypeException(std::string_view expected, std::string_view found)
    : std::runtime_error(Format("KVS expected type {0} but found type {1}!", expected, found)) {}

KVSTypeException::KVSTypeException(const KVSValue& expected, const KVSValue& found)
    : KVSTypeException(std::string_view(KindName(expected)), std::string_view(KindName(found))) {}

bool Update(KVSValue& held, KVSValue value) {
    // Kinds are compared first, so the tests below may assume that both values hold the same one.
    if (held.index() != value.index()) throw KVSTypeException(value, held);
    // NaN never equals itself, so without the last test storing NaN over NaN would count as a
    // change each time. Containers compare by pointer, not by content.
    if (Refuses(value) || held == value || (IsNaN(held) && IsNaN(value))) return false;
    held = std::move(value);
    return true;
}

KVSValue NewEntry(KVSValue value) {
    return Refuses(value) ? KVSValue(DateTime()) : std::move(value);
}

bool HasModifications(const KVSValue& value) {
    const auto* container = ContainerIn(value);
    return container && container->IsModified();
}

void SetModifications(const KVSValue& value, bool modified) {
    if (auto* container = ContainerIn(value)) container->SetModified(modified);
}

}  // namespace Ombrel::Core::KVS::Data
