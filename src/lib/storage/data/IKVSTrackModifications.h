#pragma once

namespace Ombrel::Core::KVS::Data {

/// Knows whether it, or anything nested in it, has changed since it was last loaded or turned into bytes.
class IKVSTrackModifications {
public:
    virtual ~IKVSTrackModifications() = default;

    virtual bool IsModified() const = 0;
    /// Reaches everything nested too.
    virtual void SetModified(bool modified) = 0;
};

}  // namespace Ombrel::Core::KVS::Data
