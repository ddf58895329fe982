#pragma once

#include "lib/storage/data/KVSDictionary.h"

/// A chunk's bytes: its dictionary in MessagePack, cut into LZ4 blocks. docs/save.md gives the layout.
namespace Ombrel::Core::KVS::Data::KVSSerializer {

/// Reading refuses content beyond these limits, so writing does too, with std::length_error.
inline constexpr int MaxDepth = 64;
inline constexpr std::size_t MaxContentSize = 64 << 20;

std::string Serialize(const KVSDictionary& dictionary);
/// Throws MalformedData. Entries that hold no value, or one of an unknown kind, are dropped.
KVSDictionary Deserialize(std::string_view bytes);

}  // namespace Ombrel::Core::KVS::Data::KVSSerializer
