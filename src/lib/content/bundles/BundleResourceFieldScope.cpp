#include "lib/content/bundles/BundleResourceFieldScope.h"

#include <algorithm>

namespace Ombrel::AssetBundles {

BundleResourceFieldScope::~BundleResourceFieldScope() {
    m_run.Cancel();
    Dispose();
}

Task<> BundleResourceFieldScope::LoadPendingBundleResourceFields() {
    if (m_run.IsComplete()) m_run = Run();
    return m_run;
}

void BundleResourceFieldScope::Dispose() {
    m_pendingBundleResourceFields.clear();
    for (const auto& field : std::exchange(m_loadedBundleResourceFields, {})) field->Unload();
}

Task<> BundleResourceFieldScope::Run() {
    while (!m_pendingBundleResourceFields.empty()) {
        const auto pending = std::move(m_pendingBundleResourceFields.front());
        m_pendingBundleResourceFields.pop_front();
        m_loadedBundleResourceFields.push_back(pending.field);
        co_await pending.field->Load();

        const bool isStillHeld = std::ranges::count(m_loadedBundleResourceFields, pending.field) > 0;
        if (isStillHeld && pending.OnLoaded) pending.OnLoaded();
    }
}

}  // namespace Ombrel::AssetBundles
