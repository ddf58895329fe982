#include "support/NetworkTest.h"

#include "engine/net/Http.h"
#include "engine/scene/Frame.h"

NetworkTest::NetworkTest() {
    Http::CountTimeOutsOn([this] { return m_silentSeconds; });
}

NetworkTest::~NetworkTest() {
    Http::CountTimeOutsOn({});
}

bool NetworkTest::PumpUntil(const std::function<bool()>& condition, double seconds) {
    // Only for requests that follow each other without end, during which virtual time never runs out.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (seconds <= 0 || std::chrono::steady_clock::now() > giveUp) return false;
        if (Http::PendingCount() > 0) {
            // A request's time-out counts only the time that the server leaves it alone, however long a busy machine
            // makes the server's work, and at most a frame for each frame.
            const bool working = ServerIsWorking();
            const auto start = std::chrono::steady_clock::now();
            Http::WaitForActivity(working ? 0.01f : static_cast<float>(FrameSeconds));
            Frame::Step(false);
            const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
            if (!working && !ServerIsWorking()) m_silentSeconds += std::min(waited.count(), FrameSeconds);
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
