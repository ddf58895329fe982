/*
 * Runs an operation as a routine of its own and marks it complete however it ends.
 */
#include "lib/content/bundles/AssetBundleLoadOperation.h"

#include "engine/base/Console.h"

namespace Ombrel::AssetBundles {

void AssetBundleLoadOperation::StartOperation() {
    Routines::Start(Run());
}

Routine AssetBundleLoadOperation::Run() {
    try {
        co_await BeginAsync();
    } catch (...) {
        Console::Exception("a bundle operation");
    }
    // Reached after an exception too, so nobody polls `IsComplete` forever.
    m_processing = false;
}

}  // namespace Ombrel::AssetBundles
