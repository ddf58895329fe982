#pragma once

#include "lib/storage/legacy/Command.h"

/// The payload of a journal's typed argument: a type code, then the value's bytes.
namespace Ombrel::Core::Storage::JournalValue {

std::string SerializeValue(const Value& value);
/// An unknown type code gives an absent value. Throws MalformedData for a payload that is short or out of range.
Value DeserializeValue(std::string_view payload);

}  // namespace Ombrel::Core::Storage::JournalValue
