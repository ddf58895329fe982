#include "lib/storage/data/KVSDictionary.h"

#include <algorithm>

namespace Ombrel::Core::KVS::Data {

/// The memory first, so that it outlives the entries in it.
struct KVSDictionary::Storage {
    std::pmr::unsynchronized_pool_resource memory;
    Map values{&memory};

    /// A copy laid out in key order.
    static std::unique_ptr<Storage> CopyOf(const Map& values) {
        auto storage = std::make_unique<Storage>();
        for (const auto& [key, value] : values) storage->values.emplace_hint(storage->values.end(), key, value);
        return storage;
    }
};

KVSDictionary::KVSDictionary() : m_storage(std::make_unique<Storage>()) {}

KVSDictionary::KVSDictionary(const Map& values) : m_storage(Storage::CopyOf(values)) {}

KVSDictionary::KVSDictionary(const KVSDictionary& other)
    : m_storage(Storage::CopyOf(other.Values())), m_hasModifications(other.m_hasModifications) {}

// What was moved from is left empty.
KVSDictionary::KVSDictionary(KVSDictionary&& other)
    : m_storage(std::exchange(other.m_storage, std::make_unique<Storage>())),
      m_hasModifications(other.m_hasModifications),
      m_addedOutOfOrder(other.m_addedOutOfOrder) {}

KVSDictionary& KVSDictionary::operator=(KVSDictionary other) noexcept {
    std::swap(m_storage, other.m_storage);
    m_hasModifications = other.m_hasModifications;
    m_addedOutOfOrder = other.m_addedOutOfOrder;
    return *this;
}

KVSDictionary::~KVSDictionary() = default;

const KVSDictionary::Map& KVSDictionary::Values() const {
    return m_storage->values;
}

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
    auto& values = m_storage->values;
    const auto entry = values.lower_bound(key);
    if (entry != values.end() && entry->first == key) {
        m_hasModifications |= Update(entry->second, std::move(value));
        return;
    }
    values.emplace_hint(entry, key, NewEntry(std::move(value)));
    m_hasModifications = true;
    // Each time a quarter more have come out of order, so that it costs each insertion a constant share.
    constexpr std::size_t FewestToLayOut = 1024;
    if (entry != values.end() && ++m_addedOutOfOrder > std::max(FewestToLayOut, values.size() / 4)) {
        LayOutInKeyOrder();
    }
}

bool KVSDictionary::TryAdd(Key key, KVSValue value) {
    auto& values = m_storage->values;
    if (values.empty() || values.rbegin()->first < key) {
        values.emplace_hint(values.end(), key, std::move(value));
        return true;
    }
    const auto entry = values.lower_bound(key);
    if (entry->first == key) return false;
    values.emplace_hint(entry, key, std::move(value));
    ++m_addedOutOfOrder;
    return true;
}

void KVSDictionary::LayOut() {
    // A walk costs as much as laying out, so a share that would slow it is worth the copy.
    constexpr std::size_t ShareThatSlowsAWalk = 32;
    if (m_addedOutOfOrder > 0 && m_addedOutOfOrder >= Values().size() / ShareThatSlowsAWalk) LayOutInKeyOrder();
    for (const auto& [key, value] : Values()) {
        if (const auto* dictionary = std::get_if<std::shared_ptr<KVSDictionary>>(&value)) (*dictionary)->LayOut();
        if (const auto* list = std::get_if<std::shared_ptr<KVSList>>(&value)) {
            for (const auto& item : (*list)->Values()) {
                if (const auto* inner = std::get_if<std::shared_ptr<KVSDictionary>>(&item)) (*inner)->LayOut();
            }
        }
    }
}

void KVSDictionary::LayOutInKeyOrder() {
    m_storage = Storage::CopyOf(Values());
    m_addedOutOfOrder = 0;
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
    const auto entry = Values().find(key);
    return entry == Values().end() ? nullptr : &entry->second;
}

void KVSDictionary::RemoveKey(Key key) {
    auto& values = m_storage->values;
    if (const auto entry = values.find(key); entry != values.end()) {
        values.erase(entry);
        m_hasModifications = true;
    }
}

void KVSDictionary::Clear() {
    m_hasModifications |= !Values().empty();
    m_storage = std::make_unique<Storage>();
    m_addedOutOfOrder = 0;
}

std::vector<std::string> KVSDictionary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : Values()) keys.emplace_back(entry.first);
    return keys;
}

bool KVSDictionary::IsModified() const {
    return m_hasModifications || std::ranges::any_of(Values(), HasModifications, &Map::value_type::second);
}

void KVSDictionary::SetModified(bool modified) {
    m_hasModifications = modified;
    for (const auto& entry : Values()) SetModifications(entry.second, modified);
}

}  // namespace Ombrel::Core::KVS::Data
