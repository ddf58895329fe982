/*
 * Keeps the list's own change flag beside those of the containers nested in it, so an edit deep
 * inside still marks the whole list as modified.
 */
#include "lib/storage/data/KVSList.h"

#include <algorithm>

namespace Ombrel::Core::KVS::Data {

void KVSList::Add(KVSValue value) {
    m_values.push_back(NewEntry(std::move(value)));
    m_hasModifications = true;
}

std::string KVSList::GetString(int index) const {
    // Absent text and empty text both come back as empty.
    return As<KVSText>(m_values.at(index)).value_or("");
}

void KVSList::Clear() {
    m_values.clear();
    m_hasModifications = true;
}

bool KVSList::IsModified() const {
    return m_hasModifications || std::ranges::any_of(m_values, HasModifications);
}

void KVSList::SetModified(bool modified) {
    m_hasModifications = modified;
    for (const auto& value : m_values) SetModifications(value, modified);
}

}  // namespace Ombrel::Core::KVS::Data
