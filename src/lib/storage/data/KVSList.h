/*
 * Holds mixed values behind typed adders that all funnel into Add, and reports changes through the
 * modification-tracking interface.
 */
#pragma once

#include <vector>

#include "lib/storage/data/IKVSTrackModifications.h"
#include "lib/storage/data/KVSValue.h"

namespace Ombrel::Core::KVS::Data {

/// Stored values of any kinds, in the order in which they were added.
class KVSList final : public IKVSTrackModifications {
public:
    KVSList() = default;
    // Values given here bypass NewEntry and leave the list unmodified, unlike the same values
    // passed through Add.
    explicit KVSList(std::vector<KVSValue> values) : m_values(std::move(values)) {}

    void Add(KVSValue value);
    // The parameter type picks the stored kind, as no kind converts into another: AddByte(5)
    // stores a uint8_t, which a later As<int32_t> rejects with KVSTypeException.
    void AddBool(bool value) { Add(value); }
    void AddByte(uint8_t value) { Add(value); }
    void AddShort(int16_t value) { Add(value); }
    void AddUShort(uint16_t value) { Add(value); }
    void AddInt(int32_t value) { Add(value); }
    void AddUInt(uint32_t value) { Add(value); }
    void AddLong(int64_t value) { Add(value); }
    void AddULong(uint64_t value) { Add(value); }
    void AddFloat(float value) { Add(value); }
    void AddDouble(double value) { Add(value); }
    void AddDecimal(Decimal value) { Add(value); }
    void AddDateTime(DateTime value) { Add(value); }
    void AddString(std::string_view value) { Add(KVSText(value)); }

    /// Throws std::out_of_range beyond the end, and KVSTypeException for another kind.
    std::string GetString(int index) const;
    int Count() const { return static_cast<int>(m_values.size()); }
    // Add and Clear invalidate references and iterators taken from this vector.
    const std::vector<KVSValue>& Values() const { return m_values; }
    void Clear();

    bool IsModified() const override;
    void SetModified(bool modified) override;

private:
    std::vector<KVSValue> m_values;
    bool m_hasModifications = false;
};

}  // namespace Ombrel::Core::KVS::Data
