#pragma once

namespace Ombrel::Core {

/// Keeps the screen from dimming and locking while at least one of these exists.
class SleepSupressionScope {
public:
    SleepSupressionScope() { Push(); }
    SleepSupressionScope(const SleepSupressionScope&) = delete;
    ~SleepSupressionScope() { Pop(); }

    static void Push();
    static void Pop();
};

}  // namespace Ombrel::Core
