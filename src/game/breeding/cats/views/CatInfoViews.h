#pragma once

#include "game/model/cats/CatColourData.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class Button;
class ImageGraphic;
class Sprite;
class TextGraphic;

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

// The small views that cat cards and panels are made of. Each shows one thing about a cat when its `CatComposite`
// shows the cat, and none changes any state. A restricted view given a cat outside its restriction keeps what it
// showed.

/// A view of every cat, whatever its sex or age.
class ACatView : public Component, public Ombrel::UI::IInformationView<CatPtr> {};

/// The name, optionally with a sex icon before or after it.
class CatNameComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatNameComponent>& type);
    /// The markup of the icon, with or without its round backing.
    static std::string SexIcon(CatSex sex, bool withBacking);
    static std::string NameWithIcon(const CatData& cat, bool iconBeforeName, bool withBacking);

    void Show(const CatPtr& cat) override;

private:
    Handle<TextGraphic> m_text;
    Handle<Ombrel::UI::SmartText> m_smartText;
    bool m_appendSexIcon = false;
    bool m_appendSexIconBeforeName = false;
    bool m_useSexIconBacking = true;
};

/// A picture and a word for the sex. A cat without one leaves the word as it was and the picture empty.
class CatSexComponent : public ACatView {
public:
    static void Describe(Type<CatSexComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    std::shared_ptr<Sprite> m_maleImage, m_femaleImage;
    Handle<ImageGraphic> m_imageComponent;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<ImageGraphic> m_tintImage;
};

/// The word for the sex; any cat that is not female reads as male.
class CatSexStringComponent : public ACatView {
public:
    static void Describe(Type<CatSexStringComponent>& type);
    void Show(const CatPtr& cat) override;

protected:
    void OnCreate() override;

private:
    std::string m_femaleKey = "cat.female";
    std::string m_maleKey = "cat.male";
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

class SimpleCatLevelComponent : public ACatView {
public:
    static void Describe(Type<SimpleCatLevelComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<TextGraphic> m_text;
};

/// Lights as many stars as the cat's rating.
class CatRatingComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatRatingComponent>& type);
    void Show(const CatPtr& cat) override;
    void Show(int rating);

private:
    std::vector<Handle<SceneObject>> m_stars;
};

/// The name of one of the cat's genes, and whether the player has never owned it.
class CatGeneComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatGeneComponent>& type);
    /// What a gene is called, or "unknown" for a hidden gene that is not revealed.
    static std::string GeneKey(const CatData& cat, GeneType type, bool hidden);

    void Show(const CatPtr& cat) override;
    const GenePtr& Gene() const { return m_gene; }

private:
    GeneType m_geneType = GeneType::Pattern;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    bool m_hidden = false;
    bool m_addGeneTypePostFix = false;
    /// Shown while the player has never owned the gene.
    Handle<SceneObject> m_newBadge;
    bool m_showNewBadge = true;
    bool m_playNewAnimationOnInit = true;

    GenePtr m_gene;
};

/// How rare one of the cat's genes is, as a word and as a row of icons.
class CatGeneRarityComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatGeneRarityComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_geneText;
    GeneType m_geneType = GeneType::Pattern;
    std::vector<Handle<SceneObject>> m_rarityIcons;
    bool m_hidden = false;
    Handle<SceneObject> m_hiddenCallout;
};

/// The name and swatch of one of the cat's colours.
class CatGenesColourComponent : public RestrictedCatSexComponent {
public:
    using ColourTypes = CatColourData::ColourTypes;

    static void Describe(Type<CatGenesColourComponent>& type);
    void Show(const CatPtr& cat) override;
    /// From the next `Show` on.
    void SetColourType(ColourTypes type) { m_colourType = type; }

private:
    ColourTypes m_colourType = ColourTypes::Primary;
    Handle<Ombrel::UI::LocaliseTextBase> m_colourText;
    Handle<ImageGraphic> m_colourImage;
    bool m_hidden = false;

    CatPtr m_cat;
};

class CatPersonalityImageComponent : public ACatView {
public:
    static void Describe(Type<CatPersonalityImageComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<Ombrel::UI::SpriteAsyncImage> m_personalityImage;
};

/// The sum of the cat's genes' weighted rarities, for checking balance.
class CatScoreComponent : public ACatView {
public:
    static void Describe(Type<CatScoreComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<TextGraphic> m_text;
};

/// Shows one set of objects when the cat is free to act, and another when it is not, or while it is breeding.
class CatAvailabilityComponent : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatAvailabilityComponent>& type);
    void Show(const CatPtr& cat) override;

private:
    std::vector<Handle<SceneObject>> m_toShowWhenAvailable, m_toShowWhenUnavailable;
    std::vector<Handle<Button>> m_buttonsInteractableWhenAvailable;
    Handle<Ombrel::UI::LocaliseTextBase> m_busyText;
    bool m_dontCareAboutBreeding = false;
};

/// How long a visitor stays, rewritten once a second and after a change of language.
class CatGuestTimeUI : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatGuestTimeUI>& type);
    void Show(const CatPtr& cat) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Handle<Ombrel::UI::SmartText> m_timerText;
    bool m_showMessage = true;

    CatPtr m_cat;
    std::shared_ptr<const GuestCatData> m_guestCatData;
    int64_t m_remainingSeconds = -1;
};

/// Marks a visitor.
class CatGuestCalloutUI : public RestrictedCatSexComponent {
public:
    static void Describe(Type<CatGuestCalloutUI>& type);
    void Show(const CatPtr& cat) override;

private:
    Handle<SceneObject> m_gameObject;
};
