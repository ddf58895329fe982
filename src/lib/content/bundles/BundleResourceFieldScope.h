#pragma once

#include <deque>

#include "lib/content/bundles/BundleResourceField.h"

namespace Ombrel::AssetBundles {

/// Loads a batch of resource fields one after another, and releases them all when it is disposed or destroyed.
class BundleResourceFieldScope {
public:
    BundleResourceFieldScope() = default;
    BundleResourceFieldScope(const BundleResourceFieldScope&) = delete;
    ~BundleResourceFieldScope();

    /// Only queues it.
    template <class T>
    void AddBundleResourceField(const BundleResourceField<T>& field, std::function<void()> onLoaded = {}) {
        m_pendingBundleResourceFields.push_back({std::make_shared<BundleResourceField<T>>(field), std::move(onLoaded)});
    }

    /// Ends when the queue is empty, including whatever was added meanwhile.
    Task<> LoadPendingBundleResourceFields();
    /// Also forgets the queue. The scope can be used again.
    void Dispose();

private:
    struct PendingResource {
        std::shared_ptr<IBundleResourceField> field;
        std::function<void()> OnLoaded;
    };

    Task<> Run();

    std::deque<PendingResource> m_pendingBundleResourceFields;
    std::vector<std::shared_ptr<IBundleResourceField>> m_loadedBundleResourceFields;
    Task<> m_run;
};

}  // namespace Ombrel::AssetBundles
