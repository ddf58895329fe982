/*
 * Checks how the cache shares, keeps, reuses and destroys textures, with a single character
 * standing in for a picture. The fixture's callbacks write down what is drawn and destroyed, so a
 * test requests and releases by hash and then compares those records.
 */
#include "game/hud/helpers/TextureCacheManager.h"

#include <gmock/gmock.h>

#include "support/EngineTest.h"

namespace {

class TextureCache : public EngineTest {
protected:
    using Picture = std::shared_ptr<char>;

    // The hash is also the subject, so m_drawn reads as the list of hashes drawn.
    Picture Get(char hash) { return m_cache.GetOrCreateTexture(hash, hash); }

    // Declared before the cache, whose callbacks use these members: they are built earlier and
    // destroyed later than it.
    std::string m_drawn, m_destroyed;
    bool m_finished = true;
    TextureCacheManager<Picture, char, char> m_cache{4, 2,
                                                     [this](Picture picture, char subject) {
                                                         // No picture means a new one is wanted; otherwise
                                                         // the given one is drawn over.
                                                         if (!picture) picture = std::make_shared<char>();
                                                         m_drawn += * picture = subject;
                                                         return picture;
                                                     },
                                                     [this](const Picture& picture) { m_destroyed += *picture; },
                                                     [this](const Picture&) { return m_finished; }};
};

TEST_F(TextureCache, SharesATextureAndKeepsItAfterTheLastHolder) {
    const Picture first = Get('A');
    EXPECT_EQ(Get('A'), first);
    m_cache.Release('A');
    EXPECT_EQ(m_cache.UnusedCount(), 0);
    m_cache.Release('A');
    // One release more than there were holders must change nothing.
    m_cache.Release('A');
    EXPECT_EQ(Get('A'), first);
    EXPECT_EQ(m_drawn, "A");
}

TEST_F(TextureCache, DrawsOverTheLongestUnusedOnlyOnceTheLimitIsReached) {
    const Picture a = Get('A'), b = Get('B');
    m_cache.Release('B');
    // Only B is unused, which is below the limit of two, so C gets a texture of its own.
    EXPECT_NE(Get('C'), b);
    // Sets the two releases apart in time, so that B is clearly the longer unused.
    RunSeconds(1);
    m_cache.Release('A');
    EXPECT_EQ(Get('D'), b);
    EXPECT_EQ(Get('A'), a);
    EXPECT_EQ(m_drawn, "ABCD");
}

TEST_F(TextureCache, DestroysWhatIsReleasedBeyondTheLimit) {
    for (const char hash : {'A', 'B', 'C'}) Get(hash);
    for (const char hash : {'A', 'B', 'C'}) m_cache.Release(hash);
    // A and B fill the two unused places, so C is the one too many.
    EXPECT_EQ(m_destroyed, "C");
}

TEST_F(TextureCache, FlushedAndUnfinishedTexturesAreDrawnAgain) {
    for (const char hash : {'A', 'B', 'C'}) Get(hash);
    m_cache.Release('A');
    m_cache.FlushUnused();
    m_finished = false;
    m_cache.Release('B');
    for (const char hash : {'A', 'B', 'C'}) Get(hash);
    // A was flushed and B was released unfinished, so both are drawn again. C was held throughout
    // and is not.
    EXPECT_EQ(m_drawn, "ABCAB");
}

}  // namespace
