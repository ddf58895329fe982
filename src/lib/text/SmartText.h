#pragma once

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/Layout.h"
#include "lib/text/layout/SmartTextGenerationSettings.h"

class DynamicFont;
class Sprite;

namespace Ombrel::UI {

class AInlineImageSet;
class SmartTextGenerator;

/// Every text of the game: a string with markup and inline images, in any script and direction. Glyphs are made at the
/// size they have on screen, and nothing is done in a frame in which the text does not change. Words that the player
/// reads come through a `LocaliseSmartText` beside it; set the text directly only for names and numbers.
///
/// Short forms on an object: `style` (from config/TextStyles), then `text`, `fontSize`, `textColour` and `textAlign`.
class SmartText : public TextGraphic, public ILayoutElement {
public:
    /// `UseGlobalFlag` follows the language.
    enum class BidiSetting { Off, UseGlobalFlag, DetectFromText, LeftToRight, RightToLeft };

    static void Describe(Type<SmartText>& type);
    /// The point of a rectangle that an alignment names, from (0, 0) at its bottom left.
    static Vec2 GetTextAnchorPivot(TextAnchor anchor);

    SmartText();
    ~SmartText() override;

    const std::string& Text() const override { return m_text; }
    void SetText(std::string text) override;
    void SetNumbers(std::string format, std::vector<FormatArg> numbers) override;
    bool SupportRichText() const { return m_richText; }
    void SetSupportRichText(bool richText) { Change(m_richText, richText); }
    void SetBidiSetting(BidiSetting setting) { Change(m_bidiSetting, setting); }
    void SetImageSet(std::shared_ptr<AInlineImageSet> imageSet);

    /// A key of the global font list wins over a font of its own. With neither, it takes the list's default.
    void SetGlobalFont(std::string key);
    void SetFont(std::shared_ptr<DynamicFont> font);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { Change(m_fontSize, size); }
    void SetFontStyle(FontStyle style) { Change(m_fontStyle, style); }
    void SetOutline(float width, Colour colour);

    TextAnchor GetAlignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { Change(m_alignment, alignment); }
    void SetAlignByGeometry(bool byGeometry) { Change(m_alignByGeometry, byGeometry); }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { Change(m_horizontalOverflow, mode); }
    void SetVerticalOverflow(VerticalWrapMode mode) { Change(m_verticalOverflow, mode); }
    void SetLineSpacing(float spacing) { Change(m_lineSpacing, spacing); }
    void SetResizeTextForBestFit(bool bestFit) { Change(m_bestFit, bestFit); }
    void SetResizeTextMinSize(int size) { Change(m_minSize, size); }
    void SetResizeTextMaxSize(int size) { Change(m_maxSize, size); }

    /// The widest paragraph unwrapped, and the height at the rectangle's width; in canvas units.
    float PreferredWidth() { return Measure(Horizontal).preferred; }
    float PreferredHeight() { return Measure(Vertical).preferred; }
    /// How many glyphs and images it draws in its present rectangle.
    int CharacterCount();
    /// How many lines it is drawn in, after wrapping.
    int LineCount();
    /// The size it is drawn at, in whole pixels: below its font size where it shrinks to fit.
    int DrawnFontPixels();

    std::string VisibleText() const override;
    bool IsSpilling() override;
    float CaretX(size_t byteCount) override;
    LayoutSizes Measure(Axis axis) override;
    std::shared_ptr<Texture> TextureOf(int submesh) const override;
    void OnLoaded() override;

protected:
    /// Submesh 0 holds the outlines and then the glyphs; each further one holds the images of one sprite. Every quad
    /// has its character's number, in reading order, in the x of its second texture coordinate.
    void PopulateMesh(Mesh& mesh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
        SetLayoutDirty();
    }

    void ReadTextColour(const DataNode& node);
    void ReadTextAlign(const DataNode& node);

    SmartTextGenerationSettings GetGenerationSettings(Vec2 size) const;
    Localisation::BidiMode CurrentBidiMode() const;
    const SmartTextGenerator& Generate();
    void AddInlineImages(Mesh& mesh);

    void RefreshActiveFont();
    void FontTextureChanged();
    void Invalidate();
    void OnLanguageChanged();

    std::string m_text;
    /// What `SetNumbers` was given, to write again in another language.
    std::string m_numbersFormat;
    std::vector<FormatArg> m_numbers;
    bool m_richText = true;
    BidiSetting m_bidiSetting = BidiSetting::UseGlobalFlag;
    std::shared_ptr<AInlineImageSet> m_imageSet;

    std::string m_globalFont;
    std::shared_ptr<DynamicFont> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_outlineWidth = 0;
    Colour m_outlineColour = Colour::Black();

    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_alignByGeometry = false;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1;
    float m_characterSpacing = 0;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 0;  ///< 0 is the font size.
    bool m_unruntWordFit = false;
    float m_unruntRatio = 0.2f;

    std::shared_ptr<DynamicFont> m_activeFont;
    /// Layout asks about other sizes than the one drawn, so it has a generator of its own.
    std::unique_ptr<SmartTextGenerator> m_textCache, m_textCacheForLayout;
    /// What each submesh after the first shows.
    std::vector<std::shared_ptr<Sprite>> m_inlineSprites;
    bool m_isGenerating = false;
};
VELMORA_ENUM(SmartText::BidiSetting, Off, UseGlobalFlag, DetectFromText, LeftToRight, RightToLeft)

}  // namespace Ombrel::UI

using Ombrel::UI::SmartText;
