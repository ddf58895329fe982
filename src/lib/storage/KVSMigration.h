#pragma once

#include <string_view>

namespace Ombrel::Core::KVS::Migration::KVSMigration {

inline constexpr std::string_view MIGRATION_FLAG = "kvs:migration_complete";

/// Moves every key of the legacy journal store into the default chunk of the default save, once. An error reaches the
/// caller and leaves the journal as it is, to be tried again at the next start.
void Migrate();

}  // namespace Ombrel::Core::KVS::Migration::KVSMigration
