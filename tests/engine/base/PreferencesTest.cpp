/*
 * Checks which kinds of value a stored preference can be read back as, and at which moments
 * changes reach the disk. Restart stands for closing and reopening the app, so what was not
 * written by then is lost.
 */
#include "engine/base/Preferences.h"

#include "engine/scene/Frame.h"
#include "support/EngineTest.h"

namespace {

using PreferenceStore = EngineTest;

TEST_F(PreferenceStore, KeepsEachKeyAsTheKindItWasSetAs) {
    Preferences::SetInt("quality", 3);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetFloat("whole", 2.0f);
    Preferences::SetString("language", "french");
    Preferences::SetString("gone", "soon");
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());

    Restart();
    EXPECT_EQ(Preferences::GetInt("quality"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    // A whole number must not come back from the disk as an integer.
    EXPECT_EQ(Preferences::GetFloat("whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("language"), "french");
    // A key read as another kind gives the fallback, not a conversion.
    EXPECT_EQ(Preferences::GetString("quality", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("language", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(PreferenceStore, ReachesTheDiskWhenSavedOrWhenTheAppPauses) {
    Preferences::SetInt("quality", 3);
    Restart();
    EXPECT_FALSE(Preferences::HasKey("quality"));

    Preferences::SetInt("quality", 3);
    Preferences::Save();
    // Deleting without saving leaves the stored copy, which the restart brings back.
    Preferences::DeleteAll();
    Restart();
    EXPECT_TRUE(Preferences::HasKey("quality"));

    Preferences::SetInt("paused", 1);
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    Restart();
    EXPECT_EQ(Preferences::GetInt("paused"), 1);
}

}  // namespace
