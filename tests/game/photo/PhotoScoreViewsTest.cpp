/*
 * Checks the arithmetic and the choices behind the photo score and the photo feed without starting
 * the game. Each test builds its own input, calls into one class and compares the outcome with
 * figures worked out by hand, so no state passes from one test to the next. Grades are numbers
 * throughout: 0 is the best, larger numbers are worse and -1 is a failed photo. The two grade bar
 * tests share one scale, so its break points must be kept in mind when reading either of them.
 */
#include <gtest/gtest.h>

#include "game/photo/feed/PhotoFeedViews.h"
#include "game/photo/scoring/PhotoGradeScale.h"
#include "game/photo/scoring/PhotoGradeUI.h"
#include "game/photo/scoring/PhotoRewardOffer.h"
#include "game/photo/scoring/PhotoScoreBreakdown.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"

namespace {

/// Node scores 100 to 1,100 with the grades at 0.9, 0.6 and 0.3, and their marks placed along the bar.
PhotoGradeScale Scale() {
    // Each threshold is a share of the range above its lowest score: 100 + 0.9 * 1000 = 1000, then
    // 700 and 400. The last number lengthens the bar by a tenth of the highest score, so it ends
    // at 1100 * 1.1 = 1210.
    return PhotoGradeScale({0.9f, 0.6f, 0.3f}, 100, 1100, {0.8f, 0.55f, 0.3f}, 0.1f);
}

TEST(PhotoGradeBar, MarksStandAtTheThresholdsAndTheBarRisesPieceByPiece) {
    const PhotoGradeScale scale = Scale();
    EXPECT_EQ(scale.Thresholds(), (std::vector<int>{1000, 700, 400}));
    EXPECT_EQ(scale.ScorePoints(), (std::vector<int>{0, 400, 700, 1000, 1210}));
    EXPECT_EQ(scale.FillPoints(), (std::vector<float>{0, 0.3f, 0.55f, 0.8f, 1}));

    EXPECT_EQ(scale.FindNonLinearPosition(0), 0);
    EXPECT_EQ(scale.FindNonLinearPosition(2), 1) << "beyond the last break point";
    EXPECT_NEAR(scale.FindNonLinearPosition(700.0f / 1100), 0.55f, 1e-4) << "a score at a threshold is at its mark";
    // The input is a score divided by the range's top of 1100, and the bar moves evenly between
    // two break points. 200 is halfway from 0 to 400, which gives half of 0.3; 850 is halfway from
    // 700 to 1000, which gives the middle of 0.55 and 0.8.
    EXPECT_NEAR(scale.FindNonLinearPosition(200.0f / 1100), 0.15f, 1e-4);
    EXPECT_NEAR(scale.FindNonLinearPosition(850.0f / 1100), 0.675f, 1e-4);
}

TEST(PhotoGradeBar, EachGradeDingsOnceAndOnlyIfTheBarStartedBelowIt) {
    const PhotoGradeScale scale = Scale();
    PhotoGradeScale::Dings dings(scale, 0);
    EXPECT_TRUE(dings.Reach(0.2f).empty());
    // 0.56 is past two marks, 0.3 and 0.55, yet one call gives one ding. Grade 1 leaves the list
    // 0, 1, 2, and grade 2 slides into its place at index 1 after that index was looked at.
    const auto first = dings.Reach(0.56f);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].grade, 1);
    EXPECT_EQ(first[0].soundIndex, 1) << "indexed among the grades not yet reached";
    // The grade that moved into the freed place is reached on the next frame.
    const auto next = dings.Reach(0.56f);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].grade, 2);
    EXPECT_EQ(next[0].soundIndex, 1);
    const auto last = dings.Reach(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].grade, 0);
    EXPECT_TRUE(dings.Reach(1).empty());

    // A fill from 0.4 begins above grade 2's mark at 0.3, so grades 0 and 1 are left. Both lie
    // below 1 but take a frame each, and the third frame adds nothing.
    PhotoGradeScale::Dings later(scale, 0.4f);
    std::vector<int> reached;
    for (int frame = 0; frame < 3; ++frame) {
        for (const auto& ding : later.Reach(1)) reached.push_back(ding.grade);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1})) << "grade 2 was passed before this fill";
}

TEST(PhotoVideoOffer, TakesTheOneOffRewardFromANodesFirstPhotoOnly) {
    const std::vector<ItemQuantity> received = {{7, 3}, {9, 1}};
    // 500 less the one-off 200 leaves 300. Item 7 drops out because 3 less 3 is nothing, and item
    // 9 stays whole.
    const auto first = PhotoRewardOffer::ForVideo(500, received, 200, {{7, 3}}, 1, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->softCurrency, 300);
    EXPECT_EQ(first->items, (std::vector<ItemQuantity>{{9, 1}}));

    const auto again = PhotoRewardOffer::ForVideo(500, received, 200, {{7, 3}}, 2, false);
    EXPECT_EQ(again->softCurrency, 500);
    EXPECT_EQ(again->items, received);

    EXPECT_FALSE(PhotoRewardOffer::ForVideo(500, received, 200, {{7, 3}}, 1, true)) << "a chapter event's node";

    // Here the one-off reward is larger than what was received: 100 less 200 stops at 0, and item
    // 7, 3 less 5, is dropped instead of kept with a negative quantity.
    const auto larger = PhotoRewardOffer::ForVideo(100, received, 200, {{7, 5}}, 1, false);
    EXPECT_EQ(larger->softCurrency, 0) << "never below nothing";
    EXPECT_EQ(larger->items, (std::vector<ItemQuantity>{{9, 1}}));
}

TEST(PhotoBreakdown, BarsFollowEachTagsShareAndMultipliersReadAsShown) {
    VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData record;
    record.OrderedScoringTags = {7, 3, 5};
    record.TagScores = {{7, 300}, {3, 150}};
    record.TagScoreBoosts = {{1, "boost_a", 3, 10}, {2, "boost_b", 3, 5}};
    record.ThemeTagMultipliers = {{9, 0.5f}, {4, 0.25f}};
    record.KittenMultiplier = 0.1f;
    record.IVIMultiplierBoost = 1;
    const auto breakdown = PhotoScoreBreakdown::Of(record);

    ASSERT_EQ(breakdown.tags.size(), 3u);
    EXPECT_EQ(breakdown.tags[0].barWidth, 160);
    // The width is not proportional to the score: the second tag has half the first one's own
    // score, yet its bar is 112 wide against 160, well over half.
    EXPECT_EQ(breakdown.tags[1].barWidth, 112);
    EXPECT_EQ(breakdown.tags[2].barWidth, 0) << "a tag without a score";
    EXPECT_EQ(breakdown.tags[1].skillIDs, (std::vector<std::string>{"boost_a", "boost_b"}));

    ASSERT_EQ(breakdown.multipliers.size(), 3u) << "no row for the video";
    // Theme rows keep the record's order, 9 before 4, and the kitten row follows under tag ID -1.
    // A stored bonus is shown with 1 added, so 0.5 reads as 1.5.
    EXPECT_EQ(breakdown.multipliers[0].tagID, 9);
    EXPECT_FLOAT_EQ(breakdown.multipliers[0].shown, 1.5f);
    EXPECT_FLOAT_EQ(breakdown.multipliers[1].shown, 1.25f);
    EXPECT_EQ(breakdown.multipliers[2].tagID, -1);
    EXPECT_FLOAT_EQ(breakdown.multipliers[2].shown, 1.1f);
}

TEST(PhotoCharacterFeedback, TheCommentFollowsTheGradeAndTheNodesGradeBefore) {
    using Feedback = PhotoScoreCharacterFeedbackComponent;
    using enum Feedback::FeedbackList;
    struct Case {
        int grade;
        bool hadPrevious;
        int previous;
        Feedback::FeedbackList list;
    };
    // A fail is decided first, whatever the node had before. Otherwise the numbers are compared: 3
    // after 1 is worse, 1 after 3 is better, and any pass after a -1 counts as an improvement.
    for (const Case& c : std::vector<Case>{{2, false, -1, NewOrImproved},
                                           {0, true, 0, BestGradeRepeat},
                                           {2, true, 2, MidGradeRepeat},
                                           {3, true, 1, WorseGrade},
                                           {1, true, 3, NewOrImproved},
                                           {1, true, -1, NewOrImproved},
                                           {-1, true, 0, Failing},
                                           {-1, false, -1, Failing}}) {
        EXPECT_EQ(Feedback::ChooseList(c.grade, c.hadPrevious, c.previous), c.list)
            << c.grade << " after " << (c.hadPrevious ? c.previous : -2);
    }
}

TEST(PhotoGrades, AGradeThatTheListLacksHasNoPictureAndReadsAsMissing) {
    PhotoGradeUI grades;
    grades.m_gradeData = {{0, nullptr, "<img=GRADE_0/>", "submit.grade_0"}};
    EXPECT_EQ(grades.GetGradeInlineString(0), "<img=GRADE_0/>");
    EXPECT_EQ(grades.GetGradeLocalisationKey(0), "submit.grade_0");
    EXPECT_EQ(grades.GetGradeInlineString(4), "Missing_String");
    EXPECT_EQ(grades.GetGradeLocalisationKey(-1), "Missing_String");
    EXPECT_EQ(grades.GetGradeSprite(4), nullptr);
}

TEST(PhotoFeedLayout, CellsRoundTheCornersOfTheirGrid) {
    using enum PhotoFeedViews::CornerStyle;
    // Cells fill the grid from top to bottom and then to the right, two to a column. With three or
    // five photos the last cell has no partner and is the orphan.
    const std::vector<std::vector<PhotoFeedViews::CornerStyle>> cases = {
        {OnePhotoOnly},
        {TwoPhotoOnlyTop, TwoPhotoOnlyBottom},
        {TopLeft, TwoPhotoOnlyBottom, Orphan},
        {TopLeft, BottomLeft, TopRight, BottomRight},
        {TopLeft, BottomLeft, NoCorners, BottomRight, Orphan},
        {TopLeft, BottomLeft, NoCorners, NoCorners, TopRight, BottomRight}};
    for (const auto& styles : cases) {
        const int count = static_cast<int>(styles.size());
        for (int index = 0; index < count; ++index) {
            EXPECT_EQ(PhotoFeedViews::ChooseCornerStyle(index, count), styles[index]) << index << " of " << count;
        }
    }
}

TEST(PhotoFeedLayout, APhotosAgeReadsInItsLargestUnit) {
    struct Case {
        double seconds;
        std::string_view key;
        long long number;
    };
    constexpr double Day = 86400;
    // The unit is chosen from the exact seconds and the number is rounded afterwards: 3599 seconds
    // is still in minutes, and 59.98 reads as 60. Ten days are 1.43 weeks and read as 1.
    for (const Case& c : std::vector<Case>{{59, "photofeed.posted_secs.ago", 59},
                                           {60, "photofeed.posted_mins.ago", 1},
                                           {3599, "photofeed.posted_mins.ago", 60},
                                           {5 * 3600, "photofeed.posted_hours.ago", 5},
                                           {3 * Day, "photofeed.posted_days.ago", 3},
                                           {10 * Day, "photofeed.posted_weeks.ago", 1},
                                           {45 * Day, "photofeed.posted_months.ago", 1},
                                           {400 * Day, "photofeed.posted_years.ago", 1}}) {
        const auto text = PhotoFeedViews::PostedAgoText(TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(text.key, c.key) << c.seconds;
        EXPECT_EQ(text.number, c.number) << c.seconds;
    }
}

}  // namespace
