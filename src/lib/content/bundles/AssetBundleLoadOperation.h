#pragma once

#include "engine/async/Task.h"

namespace Ombrel::AssetBundles {

/// Bundle work that goes on by itself once it is started. It is held by `shared_ptr`, and that can be awaited.
class AssetBundleLoadOperation : public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    virtual ~AssetBundleLoadOperation() = default;

    void StartOperation();
    /// It has ended, with or without what it was for.
    bool IsComplete() const { return !m_processing; }
    /// From 0 to 1.
    float Progress() const { return IsComplete() ? 1.0f : RunningProgress(); }

protected:
    virtual Routine BeginAsync() = 0;
    virtual float RunningProgress() const = 0;

private:
    Routine Run();

    bool m_processing = true;
};

}  // namespace Ombrel::AssetBundles
