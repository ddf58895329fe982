#pragma once

#include <map>
#include <memory_resource>
#include <span>

#include "lib/storage/data/KVSList.h"

namespace Ombrel::Core::KVS::Data {

/// Stored values by key. Reading or setting a key as another kind than it holds throws KVSTypeException; setting the
/// value that it already holds is no modification. A nested container is handed out itself, so changing it changes
/// this dictionary.
///
/// Its entries live in memory of its own, with a list of them in key order beside the tree. A walk goes down that
/// list and reads each entry a little ahead of its turn, so that it costs each entry the same however many there are,
/// instead of waiting on the tree's links. Once many keys have come out of key order the entries are laid out again
/// in it, so that the walk also reads its memory in sequence. The entries that hold containers are listed apart, so
/// that looking for changes or laying out what is inside visits only those.
class KVSDictionary final : public IKVSTrackModifications {
public:
    using Key = std::string_view;
    using Map = std::pmr::map<std::pmr::string, KVSValue, std::less<>>;
    using Entry = Map::value_type;

    KVSDictionary();
    explicit KVSDictionary(const Map& values);
    KVSDictionary(const KVSDictionary& other);
    KVSDictionary(KVSDictionary&& other);
    KVSDictionary& operator=(KVSDictionary other) noexcept;
    ~KVSDictionary() override;

    template <class T>
    T GetValue(Key key, T defaultValue) const {
        const auto* value = Find(key);
        return value ? As<T>(*value) : defaultValue;
    }
    bool GetBool(Key key, bool defaultValue = false) const { return GetValue(key, defaultValue); }
    uint8_t GetByte(Key key, uint8_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    int16_t GetShort(Key key, int16_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    uint16_t GetUShort(Key key, uint16_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    int32_t GetInt(Key key, int32_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    uint32_t GetUInt(Key key, uint32_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    int64_t GetLong(Key key, int64_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    uint64_t GetULong(Key key, uint64_t defaultValue = 0) const { return GetValue(key, defaultValue); }
    float GetFloat(Key key, float defaultValue = 0) const { return GetValue(key, defaultValue); }
    double GetDouble(Key key, double defaultValue = 0) const { return GetValue(key, defaultValue); }
    Decimal GetDecimal(Key key, Decimal defaultValue = {}) const { return GetValue(key, defaultValue); }
    DateTime GetDateTime(Key key, DateTime defaultValue = {}) const { return GetValue(key, defaultValue); }
    /// Absent text reads as empty; `GetValue<KVSText>` tells the two apart.
    std::string GetString(Key key, std::string_view defaultValue = {}) const;

    void SetValue(Key key, KVSValue value);
    void SetBool(Key key, bool value) { SetValue(key, value); }
    void SetByte(Key key, uint8_t value) { SetValue(key, value); }
    void SetShort(Key key, int16_t value) { SetValue(key, value); }
    void SetUShort(Key key, uint16_t value) { SetValue(key, value); }
    void SetInt(Key key, int32_t value) { SetValue(key, value); }
    void SetUInt(Key key, uint32_t value) { SetValue(key, value); }
    void SetLong(Key key, int64_t value) { SetValue(key, value); }
    void SetULong(Key key, uint64_t value) { SetValue(key, value); }
    void SetFloat(Key key, float value) { SetValue(key, value); }
    void SetDouble(Key key, double value) { SetValue(key, value); }
    void SetDecimal(Key key, Decimal value) { SetValue(key, value); }
    void SetDateTime(Key key, DateTime value) { SetValue(key, value); }
    void SetString(Key key, std::string_view value) { SetValue(key, KVSText(value)); }

    /// For a reader: adds the value as it stands, unless the key is there already. Quickest in key order.
    bool TryAdd(Key key, KVSValue value);

    std::shared_ptr<KVSDictionary> GetDictionary(Key key, bool createIfDoesntExist = false);
    std::shared_ptr<KVSList> GetList(Key key, bool createIfDoesntExist = false);
    /// These replace whatever the key held, of any kind. Null removes the key.
    std::shared_ptr<KVSDictionary> SetDictionary(Key key, std::shared_ptr<KVSDictionary> dictionary);
    std::shared_ptr<KVSList> SetList(Key key, std::shared_ptr<KVSList> list);

    /// Valid until a key is added, which may move every entry.
    const KVSValue* Find(Key key) const;
    bool ContainsKey(Key key) const { return Find(key) != nullptr; }
    void RemoveKey(Key key);
    void Clear();
    std::vector<std::string> Keys() const;
    const Map& Values() const;
    /// Calls `visit` with each entry in key order, reading ahead of it, until `visit` returns false if it returns a
    /// bool. It must not add or remove keys meanwhile.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        const auto entries = InKeyOrder();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i + ReadAhead < entries.size()) {
                const char* entry = reinterpret_cast<const char*>(entries[i + ReadAhead]);
                __builtin_prefetch(entry);
                __builtin_prefetch(entry + sizeof(Entry) - 1);
            }
            if (i + ReadAhead / 2 < entries.size()) __builtin_prefetch(entries[i + ReadAhead / 2]->first.data());
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const Entry&>, bool>) {
                if (!visit(*entries[i])) return;
            } else {
                visit(*entries[i]);
            }
        }
    }
    /// The entries in key order, valid until a key is added or removed.
    std::span<const Entry* const> InKeyOrder() const;

    /// Lays the entries out again in key order if many have come out of it, and so in every dictionary inside. A
    /// writer calls it before it walks them all.
    void LayOut();

    bool IsModified() const override;
    void SetModified(bool modified) override;

private:
    /// How many entries ahead of its turn a walk asks for one: enough to cover a read from main memory.
    static constexpr std::size_t ReadAhead = 16;

    template <class T>
    std::shared_ptr<T> GetObject(Key key, bool createIfDoesntExist);
    template <class T>
    std::shared_ptr<T> SetObject(Key key, std::shared_ptr<T> container);
    void LayOutInKeyOrder();

    struct Storage;
    std::unique_ptr<Storage> m_storage;
    bool m_hasModifications = false;
    std::size_t m_addedOutOfOrder = 0;
};

}  // namespace Ombrel::Core::KVS::Data
