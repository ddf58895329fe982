/*
 * Checks the small views that make up a cat's card, together with the collection's filters, the
 * cat count and the almanac's layout, without playing through a screen. For the views, Card builds
 * an object from a text description, Show hands a cat to its composite, and Text, Key and Active
 * read the children by path. These helpers share m_card, so Card has to come first and a later
 * Card replaces the one they look at. The remaining tests call static or plain functions with
 * made-up cats and numbers.
 */
#include <climits>

#include "engine/base/Format.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/breeding/cats/almanac/AlmanacPopup.h"
#include "game/breeding/cats/collection/CatCollectionScreen.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/model/cats/CatComposite.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "support/CatTest.h"

namespace {

class CatInfoViews : public CatTest {
protected:
    /// A card of one view under a composite; `fields` are the view's own.
    template <class View>
    Handle<View> Card(std::string_view view, std::string_view fields, std::string_view children = "[]") {
        // Doubled braces come out as single ones, so the view's fields land in braces of their
        // own: "stars: [S1]" for CatRatingComponent gives CatRatingComponent: {stars: [S1]}. The
        // children are named there so that fields and paths can refer to them.
        m_card = Build(fmt::format("{{alpha: 1, components: [Canvas, CatComposite, {}: {{{}}}], children: {}}}", view,
                                   fields, children));
        return m_card->GetComponent<View>();
    }

    void Show(const CatPtr& cat) { m_card->GetComponent<CatComposite>()->Show(cat); }

    std::string Text(std::string_view path) const { return m_card->Find(path)->GetComponent<TextGraphic>()->Text(); }
    std::string Key(std::string_view path) const { return m_card->Find(path)->GetComponent<LocaliseTextBase>()->Key(); }
    bool Active(std::string_view path) const { return m_card->Find(path)->IsActiveSelf(); }

    Handle<SceneObject> m_card;
};

TEST_F(CatInfoViews, ANameCarriesItsSexIconOnTheChosenSideAndACatOfNoSexReadsAsFemale) {
    Card<CatNameComponent>("CatNameComponent",
                           "text: Name, appendSexIcon: true, appendSexIconBeforeName: true, useSexIconBacking: true",
                           "[{name: Name, style: Body, text: ''}]");
    Show(MakeCat({{"sex", "female"}, {"name", "Suki"}}));
    EXPECT_EQ(Text("Name"), "<img=SEX_ICON_FEMALE_CIRCLE/> Suki");

    const auto neither = MakeCat({{"id", 2}, {"name", "Pip"}});
    // Set on the finished cat, as a cat with no sex is the case that must fall back to the female
    // icon.
    neither->SetCatSex(CatSex::None);
    Show(neither);
    EXPECT_EQ(Text("Name"), "<img=SEX_ICON_FEMALE_CIRCLE/> Pip");

    // With both flags off the icon follows the name and has no backing. A cat made without
    // settings is a male called Tiger.
    EXPECT_EQ(CatNameComponent::NameWithIcon(*MakeCat(), false, false), "Tiger <img=SEX_ICON_MALE/>");
}

TEST_F(CatInfoViews, ARatingLightsThatManyStarsAndNeverMoreThanThereAre) {
    const auto stars =
        Card<CatRatingComponent>("CatRatingComponent", "stars: [S1, S2, S3]", "[{name: S1}, {name: S2}, {name: S3}]");
    // The last pair asks for five stars where the card has three, and all three light up without
    // reaching past the list.
    for (const auto& [rating, lit] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {5, 3}}) {
        stars->Show(rating);
        // Each true counts as one, so rating 2 gives 1 + 1 + 0 = 2.
        EXPECT_EQ(Active("S1") + Active("S2") + Active("S3"), lit) << "rating " << rating;
    }
}

TEST_F(CatInfoViews, TheVisitorTagShowsOnlyOverAVisitingCat) {
    Card<CatGuestCalloutUI>("CatGuestCalloutUI", "gameObject: Tag", "[{name: Tag, active: false}]");
    // The tag starts switched off and the visiting type comes first, so the view has to turn it on
    // and then off again for the other types.
    for (const auto& [type, shown] : std::vector<std::pair<int, bool>>{{2, true}, {1, false}, {0, false}}) {
        Show(MakeCat({{"id", type + 1}, {"cat_type_id", type}}));
        EXPECT_EQ(Active("Tag"), shown) << "cat type " << type;
    }
}

TEST_F(CatInfoViews, AHiddenGeneStaysUnknownUntilRevealedAndARestrictedViewKeepsWhatItShowed) {
    Card<CatGeneRarityComponent>(
        "CatGeneRarityComponent",
        "geneType: Pattern, hidden: true, geneText: Rarity, rarityIcons: [I1, I2, I3, I4, I5], "
        "hiddenCallout: Callout, restriction: MaleOnly",
        "[{name: Rarity, style: Body, textKey: ''}, {name: I1}, {name: I2}, {name: I3}, "
        "{name: I4}, {name: I5}, {name: Callout}]");
    // The cat is male by default and so within the view's restriction; its pattern is hidden and
    // not yet unlocked.
    Show(MakeCat({}, {{"pattern_hidden", 5}}));
    EXPECT_TRUE(Active("Callout"));
    EXPECT_FALSE(Active("I1"));

    const auto revealed = MakeCat({{"id", 2}}, {{"pattern_hidden", 5}, {"hidden_unlocked", true}});
    Show(revealed);
    EXPECT_FALSE(Active("Callout"));
    EXPECT_TRUE(Active("I1"));
    // A match at position 0 means that the key starts with this text. The digit after it is left
    // open.
    EXPECT_EQ(Key("Rarity").rfind("breeding.pattern_rarity_0", 0), 0u) << Key("Rarity");

    // Had the view taken this cat, her hidden gene would have brought the callout back. It stays
    // off because the view ignores her and keeps the state of the revealed cat.
    Show(MakeCat({{"id", 3}, {"sex", "female"}}, {{"pattern_hidden", 5}}));
    EXPECT_FALSE(Active("Callout")) << "a female is outside the view's restriction";

    EXPECT_EQ(CatGeneComponent::GeneKey(*MakeCat(), GeneType::Pattern, true), "items.type_unknown_cosmetic");
    EXPECT_EQ(CatGeneComponent::GeneKey(*revealed, GeneType::Pattern, true), "gene.name_5");
}

// Puts the skill under test first and adds a second one at level 1, so only the first one's level
// decides what is locked. Level 0 stands for locked.
Json::Array Skills(std::string_view active, int activeLevel) {
    return {Json::Object{{"skill_id", std::string(active)}, {"skill_level", activeLevel}},
            Json::Object{{"skill_id", "tabby_boost"}, {"skill_level", 1}}};
}

TEST_F(CatInfoViews, ALockedSkillIsGreyedWithItsUnlockLevelOrHiddenWhenAskedTo) {
    const auto skill = Card<CatSkillComponent>(
        "CatSkillComponent",
        "activeSkill: true, skillNameText: Name, canvasGroup: ., lockedUI: Lock, unlockLevelText: Unlock, "
        "objectToHideWhenLocked: [Description]",
        "[{name: Name, style: Body, text: ''}, {name: Lock}, {name: Unlock, style: Body, textKey: core.number}, "
        "{name: Description}]");
    Show(MakeCat({{"skills", Skills("boosts_cosy", 0)}}));
    // Without hideWhenLocked the card stays visible and is only greyed.
    EXPECT_TRUE(m_card->IsActiveSelf());
    EXPECT_TRUE(Active("Lock"));
    EXPECT_FALSE(Active("Description"));
    EXPECT_EQ(m_card->GetComponent<CanvasGroup>()->Alpha(), CatSkillComponent::LOCKED_CANVAS_ALPHA);
    const int unlockLevel = CatSkillComponent::UnlockLevel(SkillTypes::ACTIVE);
    // INT_MAX is the answer when no level unlocks the skill type, as the check with INVALID shows,
    // so a smaller number means that a real level was found.
    EXPECT_LT(unlockLevel, INT_MAX);
    EXPECT_EQ(FormatValue(m_card->Find("Unlock")->GetComponent<LocaliseTextBase>()->Parameters().at(0)),
              std::to_string(unlockLevel));
    EXPECT_EQ(CatSkillComponent::UnlockLevel(SkillTypes::INVALID), INT_MAX);

    Show(MakeCat({{"id", 2}, {"skills", Skills("boosts_cosy", 2)}}));
    EXPECT_FALSE(Active("Lock"));
    EXPECT_TRUE(Active("Description"));
    EXPECT_EQ(m_card->GetComponent<CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(skill->ShownSkill()->SkillLevel(), 2);

    // The new card replaces m_card, so the next Show reaches this view, which switches its whole
    // object off instead of greying it.
    const auto hiding = Card<CatSkillComponent>("CatSkillComponent", "skillNameText: Name, hideWhenLocked: true",
                                                "[{name: Name, style: Body, text: ''}]");
    Show(MakeCat({{"skills", Skills("boosts_cosy", 0)}}));
    EXPECT_FALSE(hiding->Object().IsActiveSelf());
}

TEST_F(CatInfoViews, ASkillHintsOnlyAtItsOwnTagOrAtAnyTagForAGeneralSkillAndNeverOnceUsed) {
    const auto skill =
        Card<CatSkillComponent>("CatSkillComponent", "skillNameText: Name", "[{name: Name, style: Body, text: ''}]");
    constexpr int Cosy = 2305, Other = 2301;
    struct Case {
        std::string_view skill;
        int tag;
        bool allowNonSpecific, suits;
    };
    int id = 0;
    // A skill tied to a tag hints at that tag only, and not even there when any tag is allowed, as
    // the third case shows. The general skill is the reverse: it hints only when any tag is
    // allowed.
    for (const Case& test : std::vector<Case>{{"boosts_cosy", Cosy, false, true},
                                              {"boosts_cosy", Other, false, false},
                                              {"boosts_cosy", Cosy, true, false},
                                              {"boosts_next", Cosy, false, false},
                                              {"boosts_next", Cosy, true, true}}) {
        Show(MakeCat({{"id", ++id}, {"skills", Skills(test.skill, 1)}}));
        EXPECT_EQ(skill->AssessSkillHint(test.tag, true, test.allowNonSpecific), test.suits)
            << test.skill << " at " << test.tag << (test.allowNonSpecific ? " allowing any" : "");
    }
    skill->ActivateSkillOnClick();
    // The general skill of the last case is still shown and would suit here, so it is the use
    // alone that stops the hint.
    EXPECT_FALSE(skill->AssessSkillHint(0, true, true));
    skill->ShowCatSkill(*skill->ShownSkill());
    EXPECT_TRUE(skill->AssessSkillHint(0, true, true)) << "showing a skill again makes it usable";
}

}  // namespace

namespace {

using Query = CatCollectionScreen::Query;

TEST_F(CatInfoViews, CollectionFiltersKeepCatsOfAnyPickedSexRatingOrPersonality) {
    const auto tom = MakeCat({{"id", 1}, {"rating", 2}}, {{"personality", 501}});
    const auto queen = MakeCat({{"id", 2}, {"sex", "female"}, {"rating", 3}}, {{"personality", 502}});
    const auto neither = MakeCat({{"id", 3}, {"rating", 3}}, {{"personality", 501}});
    neither->SetCatSex(CatSex::None);
    // Tells the filter which genes are personalities. Of a query's genes, only those in this list
    // narrow the result.
    const std::vector<int> personalities{501, 502, 503};
    struct Case {
        Query query;
        std::vector<int> kept;
    };
    // Masks hold one bit per value: for sex, bit 0 is none, 1 female and 2 male; bit 3 of the
    // rarity mask is rating 3. An empty filter keeps every cat, and so do genes 5 and 101, which
    // are no personalities. Different filters must all agree: gene 501 leaves cats 1 and 3, and
    // the male bit then drops 3.
    const std::vector<Case> cases{
        {{}, {1, 2, 3}},
        {{.SexMask = (1 << 1) | (1 << 2)}, {1, 2}},
        {{.SexMask = 1 << 0}, {3}},
        {{.RarityMask = 1 << 3}, {2, 3}},
        {{.Genes = {502}}, {2}},
        {{.Genes = {5, 101}}, {1, 2, 3}},
        {{.Genes = {501}, .SexMask = 1 << 2}, {1}},
    };
    for (size_t test = 0; test < cases.size(); ++test) {
        // Filled anew for each case, since FilterCats removes cats from the list it is given.
        std::vector<CatPtr> cats{tom, queen, neither};
        CatCollectionScreen::FilterCats(cats, cases[test].query, personalities);
        std::vector<int> kept;
        for (const CatPtr& cat : cats) kept.push_back(cat->ID());
        EXPECT_EQ(kept, cases[test].kept) << "case " << test;
    }

    std::vector<CatPtr> cats{tom, queen, neither};
    CatCollectionScreen::SortCats(cats, CatCollectionScreen::SortOptions::New);
    EXPECT_EQ(cats.front()->ID(), 3);
    // LevelUp is no order that cats can be sorted by, and asking for it throws instead of leaving
    // the list unsorted.
    EXPECT_THROW(CatCollectionScreen::SortCats(cats, CatCollectionScreen::SortOptions::LevelUp), std::out_of_range);
}

TEST_F(CatInfoViews, TheCatCountCapsOnlyAStandardCountAtTheLimit) {
    using Type = CatCountAndPopulationLimitComponent::CatCountType;
    const auto shown = [](int count, int limit, bool showCount, bool showLimit, Type type) {
        const auto [format, numbers] =
            CatCountAndPopulationLimitComponent::CountText(count, limit, showCount, showLimit, type);
        return FormatList(format, numbers);
    };
    // Eight cats against a limit of six: a Standard count is cut to 6, while All keeps the 8. With
    // neither number wanted, the text is two dashes.
    EXPECT_EQ(shown(8, 6, true, true, Type::Standard), "6/6");
    EXPECT_EQ(shown(8, 6, true, true, Type::All), "8/6");
    EXPECT_EQ(shown(1200, 6, true, false, Type::All), "1,200");
    EXPECT_EQ(shown(8, 6, false, true, Type::All), "6");
    EXPECT_EQ(shown(8, 6, false, false, Type::All), "--");
}

TEST_F(CatInfoViews, TheAlmanacLaysSevenCellsOutInFourRowsOfTwoAndMakesOnlyThoseInView) {
    const AlmanacPopup::Layout layout{.CellSize = {470, 200}, .CellSpacing = {32, 32}};
    const float width = 1100;  // Room for two cells and their spacing.
    EXPECT_EQ(layout.EntriesPerRow(width), 2);
    // Seven cells in rows of two need four rows of 200 + 32 each. With 32 above and 60 below, that
    // makes 32 + 928 + 60 = 1020.
    EXPECT_EQ(layout.ContentHeight(width, 7), 32 + 232 * 4 + 60);
    const float left = layout.PaddingLeft(width);
    // Index 6 is the first cell of the fourth row, three rows of 232 below the top padding.
    EXPECT_EQ(layout.CellPosition(width, 6), Vec2(left, 32 + 232 * 3));
    EXPECT_EQ(layout.CellPosition(width, 1), Vec2(left + 502, 32));
    // Both ends of the range are included. The second row starts at 264, within the first 300, so
    // cells 0 to 3 are in view.
    EXPECT_EQ(layout.VisibleRange(width, 0, 300, 7), std::pair(0, 3));
    // The view spans 500 to 800. The second row ends at 464 and is out, the third reaches down to
    // 696 and the fourth starts at 728. That would be cells 4 to 7, but the range stops at 6, the
    // last of the seven.
    EXPECT_EQ(layout.VisibleRange(width, 500, 300, 7), std::pair(4, 6));
}

}  // namespace
