#include "lib/storage/data/KVSDictionary.h"

#include <algorithm>

namespace Ombrel::Core::KVS::Data {

template <class T>
std::shared_ptr<T> KVSDictionary::GetObject(Key key, bool createIfDoesntExist) {
    if (const auto* value = Find(key)) return As<std::shared_ptr<T>>(*value);
    return createIfDoesntExist ? SetObject(key, std::make_shared<T>()) : nullptr;
}

template <class T>
std::shared_ptr<T> KVSDictionary::SetObject(Key key, std::shared_ptr<T> container) {
    RemoveKey(key);
    if (container) SetValue(key, container);
    return container;
}

std::string KVSDictionary::GetString(Key key, std::string_view defaultValue) const {
    return GetValue(key, KVSText(defaultValue)).value_or("");
}

void KVSDictionary::SetValue(Key key, KVSValue value) {
    if (const auto entry = m_values.find(key); entry != m_values.end()) {
        m_hasModifications |= Update(entry->second, std::move(value));
        return;
    }
    m_values.emplace(key, NewEntry(std::move(value)));
    m_hasModifications = true;
}

std::shared_ptr<KVSDictionary> KVSDictionary::GetDictionary(Key key, bool createIfDoesntExist) {
    return GetObject<KVSDictionary>(key, createIfDoesntExist);
}

std::shared_ptr<KVSList> KVSDictionary::GetList(Key key, bool createIfDoesntExist) {
    return GetObject<KVSList>(key, createIfDoesntExist);
}

std::shared_ptr<KVSDictionary> KVSDictionary::SetDictionary(Key key, std::shared_ptr<KVSDictionary> dictionary) {
    return SetObject(key, std::move(dictionary));
}

std::shared_ptr<KVSList> KVSDictionary::SetList(Key key, std::shared_ptr<KVSList> list) {
    return SetObject(key, std::move(list));
}

const KVSValue* KVSDictionary::Find(Key key) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? nullptr : &entry->second;
}

void KVSDictionary::RemoveKey(Key key) {
    m_hasModifications |= m_values.erase(std::string(key)) > 0;
}

void KVSDictionary::Clear() {
    m_hasModifications |= !m_values.empty();
    m_values.clear();
}

std::vector<std::string> KVSDictionary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

bool KVSDictionary::IsModified() const {
    return m_hasModifications || std::ranges::any_of(m_values, HasModifications, &Map::value_type::second);
}

void KVSDictionary::SetModified(bool modified) {
    m_hasModifications = modified;
    for (const auto& entry : m_values) SetModifications(entry.second, modified);
}

}  // namespace Ombrel::Core::KVS::Data
