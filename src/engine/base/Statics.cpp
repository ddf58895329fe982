/*
 * Keeps a mutex-guarded list of holders and their reset functions, which Register extends and
 * Reset empties from the back.
 */
#include "engine/base/Statics.h"

#include <mutex>
#include <optional>
#include <vector>

namespace {

struct Entry {
    void* holder;
    void (*reset)(void*);
};

std::mutex s_mutex;

std::vector<Entry>& Entries() {
    // Never freed, so the list stays usable while other statics are destroyed.
    static auto& entries = *new std::vector<Entry>();
    return entries;
}

// The lock ends before the caller runs the reset function, which may register a fresh value and
// need the mutex itself. Reset's loop then takes that entry too.
std::optional<Entry> TakeNewest() {
    const std::scoped_lock lock(s_mutex);
    if (Entries().empty()) return std::nullopt;
    const Entry entry = Entries().back();
    Entries().pop_back();
    return entry;
}

}  // namespace

void Statics::Reset() {
    while (const auto entry = TakeNewest()) entry->reset(entry->holder);
}

void Statics::Register(void* holder, void (*reset)(void*)) {
    const std::scoped_lock lock(s_mutex);
    Entries().push_back({holder, reset});
}
