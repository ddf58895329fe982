#include "support/NetworkTest.h"

#include "engine/net/Http.h"
#include "engine/scene/Frame.h"

bool NetworkTest::PumpUntil(const std::function<bool()>& condition, double seconds) {
    // Only for requests that follow each other without end, during which virtual time never runs out.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (seconds <= 0 || std::chrono::steady_clock::now() > giveUp) return false;
        if (Http::PendingCount() > 0) {
            Http::WaitForActivity(0.01f);
            Frame::Step(false);
        } else {
            RunFrames();
            seconds -= FrameSeconds;
        }
    }
    return true;
}

void NetworkTest::PumpUntilQuiet() {
    EXPECT_TRUE(PumpUntil([] { return Http::PendingCount() == 0; }));
}
