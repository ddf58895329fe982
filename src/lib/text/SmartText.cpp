/*
 * Turns a string and its style into a mesh. The settings are scaled to pixels and handed with the
 * text to a `SmartTextGenerator`, whose quads are divided by the same scale on their way into the
 * mesh, so that the mesh is in canvas units. Setters mark vertices and layout dirty, while changes
 * of font, colours, image set or language arrive through events subscribed to only while the text
 * is enabled. Questions about the drawn text run the drawing generator again, and `Measure` uses a
 * second one.
 */
#include "lib/text/SmartText.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Utf.h"
#include "engine/canvas/Sprite.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/text/DynamicFont.h"
#include "lib/text/layout/SmartTextGenerator.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/theme/GlobalFontList.h"
#include "lib/ui/theme/MasterColourList.h"

namespace Ombrel::UI {
namespace {

using Localisation::BidiMode;

// Limits the sizes that come from data, in `OnLoaded`.
constexpr int LargestAuthoredSize = 300;

/// A style holds any fields of a `SmartText`, and may go on from the style that it is `like`.
void ApplyStyle(SceneObject& object, const DataNode& name) {
    const auto styles = Assets::ReadData("config/TextStyles");
    const DataNode* style = styles->Find(name.AsString());
    if (!style) name.Fail(Format("'{0}' is not a style of config/TextStyles", name.AsString()));

    // A copy, because `like` has to be erased before the rest is loaded as fields of `SmartText`.
    DataNode fields = *style;
    // The style that this one is like goes first, so that this one's own fields win: with a
    // `fontSize` of 20 there and 30 here, the text ends at 30.
    if (const DataNode* like = style->Find("like")) ApplyStyle(object, *like);
    fields.Erase("like");
    LoadFields(*object.GetOrAddComponent<SmartText>(), fields);
}

const ObjectKey s_styleKey("style", ApplyStyle);

// Each corner takes the same share of the rectangle and of the texture area: for a rectangle from
// (10, 0) with size (20, 30), share (1, 0) gives (30, 0) and the lower right of `uv`.
void AddCharacter(Mesh& mesh, const Rect& rect, const Rect& uv, Colour colour, int charIndex) {
    const auto corner = [&, bytes = Colour32::From(colour)](Vec2 share) {
        return Vertex{.position = Vec3(rect.Min() + rect.Size() * share, 0),
                      .colour = bytes,
                      .uv = uv.Min() + uv.Size() * share,
                      .uv2 = {charIndex, 0}};
    };
    mesh.AddQuad(corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0}));
}

void AddGlyph(Mesh& mesh, const GlyphQuad& quad, Colour colour, float pixelsPerUnit) {
    // A quad without extent adds no vertices. The later characters still keep their numbers, which
    // come from the quads and not from a count of what was added.
    if (quad.Min == quad.Max) return;
    AddCharacter(mesh, Rect::FromMinMax(quad.Min / pixelsPerUnit, quad.Max / pixelsPerUnit),
                 Rect::FromMinMax(quad.UvMin, quad.UvMax), colour, quad.CharIndex);
}

}  // namespace

VELMORA_TYPE(SmartText)

void SmartText::Describe(Type<SmartText>& type) {
    type.Base<Graphic>()
        .Optional("text", &SmartText::m_text)
        .Inline()
        .Optional("richText", &SmartText::m_richText)
        .Optional("bidiSetting", &SmartText::m_bidiSetting)
        .Optional("imageSet", &SmartText::m_imageSet)
        .Optional("globalFont", &SmartText::m_globalFont)
        .Optional("font", &SmartText::m_font)
        .Optional("fontSize", &SmartText::m_fontSize)
        .Inline()
        .Optional("fontStyle", &SmartText::m_fontStyle)
        .Optional("outlineWidth", &SmartText::m_outlineWidth)
        .Optional("outlineColour", &SmartText::m_outlineColour)
        .Optional("alignment", &SmartText::m_alignment)
        .Optional("alignByGeometry", &SmartText::m_alignByGeometry)
        .Optional("horizontalOverflow", &SmartText::m_horizontalOverflow)
        .Optional("verticalOverflow", &SmartText::m_verticalOverflow)
        .Optional("lineSpacing", &SmartText::m_lineSpacing)
        .Optional("characterSpacing", &SmartText::m_characterSpacing)
        .Optional("bestFit", &SmartText::m_bestFit)
        .Optional("minFontSize", &SmartText::m_minSize)
        .Optional("maxFontSize", &SmartText::m_maxSize)
        .Optional("unruntWordFit", &SmartText::m_unruntWordFit)
        .Optional("unruntRatio", &SmartText::m_unruntRatio)
        .ShortForm("textColour", &SmartText::ReadTextColour)
        .Inline()
        .ShortForm("textAlign", &SmartText::ReadTextAlign)
        .Inline()
        .Method("SetText", &SmartText::SetText);
}

void SmartText::ReadTextColour(const DataNode& node) {
    SetColour(Values::ReadColour(node));
}

// The inverse of `GetTextAnchorPivot`: columns count from the left and rows from the top, three to
// a row. The point (0.5, 1) gives 1 + 3 * 0 = 1, and (1, 0) gives 2 + 3 * 2 = 8. The clamp keeps
// the number within 0 to 8.
void SmartText::ReadTextAlign(const DataNode& node) {
    const Vec2 point = glm::clamp(Alignment::FromData(node).point, 0.0f, 1.0f);
    m_alignment = static_cast<TextAnchor>(Maths::RoundToInt(point.x * 2) + 3 * Maths::RoundToInt((1 - point.y) * 2));
}

// Rows count downwards while y points up, hence the 2 minus the row: anchor 5 is column 2 of row
// 1, which gives (1, 0.5). A number outside the enumeration gives (0, 0).
Vec2 SmartText::GetTextAnchorPivot(TextAnchor anchor) {
    const int value = EnumValue(anchor);
    if (value < EnumValue(TextAnchor::UpperLeft) || value > EnumValue(TextAnchor::LowerRight)) return {0, 0};
    return Vec2(value % 3, 2 - value / 3) * 0.5f;
}

SmartText::SmartText() : m_textCache(std::make_unique<SmartTextGenerator>()) {}

// Defined here because destroying the `unique_ptr` members needs the whole `SmartTextGenerator`,
// which the header only declares.
SmartText::~SmartText() = default;

void SmartText::OnLoaded() {
    // A `maxFontSize` of 0 passes unchanged, since it stands for the font size.
    for (int* size : {&m_fontSize, &m_minSize, &m_maxSize}) *size = std::clamp(*size, 0, LargestAuthoredSize);
    m_unruntRatio = std::clamp(m_unruntRatio, 0.0f, 0.9f);
}

void SmartText::OnEnable() {
    TextGraphic::OnEnable();
    // Changes to the font list went unheard while the text was disabled, so the font is chosen
    // anew. The call also discards earlier layouts.
    RefreshActiveFont();
    if (const auto fonts = GlobalFontList::Instance())
        fonts->OverrideSetChanged.Subscribe(this, &SmartText::RefreshActiveFont);
    if (const auto colours = MasterColourList::Instance())
        colours->OverrideSetChanged.Subscribe(this, &SmartText::Invalidate);
    if (m_imageSet) m_imageSet->OnImageSetChanged.Subscribe(this, &SmartText::Invalidate);
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &SmartText::OnLanguageChanged);
}

void SmartText::OnDisable() {
    // The texture subscription belongs to whichever font is active now, not necessarily to
    // `m_font`.
    if (m_activeFont) m_activeFont->OnTextureRebuilt.Unsubscribe(this);
    if (const auto fonts = GlobalFontList::Instance()) fonts->OverrideSetChanged.Unsubscribe(this);
    if (const auto colours = MasterColourList::Instance()) colours->OverrideSetChanged.Unsubscribe(this);
    if (m_imageSet) m_imageSet->OnImageSetChanged.Unsubscribe(this);
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
    TextGraphic::OnDisable();
}

void SmartText::SetText(std::string text) {
    // Forgets the numbers, or the next change of language would write them over this text.
    m_numbersFormat.clear();
    m_numbers.clear();
    Change(m_text, std::move(text));
}

void SmartText::SetNumbers(std::string format, std::vector<FormatArg> numbers) {
    // Has to come before the two assignments, because `SetText` clears both members. The arguments
    // are moved from only after they have been formatted.
    SetText(Localisation::FormatShownList(format, numbers));
    m_numbersFormat = std::move(format);
    m_numbers = std::move(numbers);
}

void SmartText::OnLanguageChanged() {
    if (!m_numbersFormat.empty()) Change(m_text, Localisation::FormatShownList(m_numbersFormat, m_numbers));
    // Needed even where the string stays the same: the direction can follow the language, and
    // `Change` marks nothing when the values are equal.
    Invalidate();
}

void SmartText::SetImageSet(std::shared_ptr<AInlineImageSet> imageSet) {
    // Done while the member still points to the old set. Giving the same set again ends with it
    // subscribed once more.
    if (m_imageSet) m_imageSet->OnImageSetChanged.Unsubscribe(this);
    Change(m_imageSet, std::move(imageSet));
    // A disabled text leaves this to `OnEnable`.
    if (m_imageSet && IsActiveAndEnabled()) m_imageSet->OnImageSetChanged.Subscribe(this, &SmartText::Invalidate);
}

void SmartText::SetGlobalFont(std::string key) {
    m_globalFont = std::move(key);
    RefreshActiveFont();
}

void SmartText::SetFont(std::shared_ptr<DynamicFont> font) {
    m_font = std::move(font);
    RefreshActiveFont();
}

void SmartText::SetOutline(float width, Colour colour) {
    Change(m_outlineWidth, width);
    Change(m_outlineColour, colour);
}

void SmartText::RefreshActiveFont() {
    // Must precede the choice below, which overwrites the only pointer to the font that holds the
    // subscription.
    if (m_activeFont) m_activeFont->OnTextureRebuilt.Unsubscribe(this);

    const auto fonts = GlobalFontList::Instance();
    m_activeFont = fonts && !m_globalFont.empty() ? fonts->GetFont(m_globalFont) : nullptr;
    // Also reached when a key is set but the list has no font to give for it.
    if (!m_activeFont) m_activeFont = m_font;
    if (!m_activeFont && fonts) m_activeFont = fonts->GetFont(GlobalFontList::DefaultKey);

    if (m_activeFont && IsActiveAndEnabled())
        m_activeFont->OnTextureRebuilt.Subscribe(this, &SmartText::FontTextureChanged);
    Invalidate();
}

void SmartText::FontTextureChanged() {
    // The text's own request for glyphs can rebuild the texture; answering it here would start a
    // second generation inside the first.
    if (m_isGenerating) return;
    // The canvas may have listed this text for the frame already, and would draw it from the wrong part of the atlas.
    SetVerticesDirty();
    if (!GetMesh().Vertices().empty()) Rebuild();
}

// For changes that the text and settings passed to the generator may not show, such as new
// contents in the same image set. The layout generator exists only after the first `Measure`.
void SmartText::Invalidate() {
    m_textCache->Invalidate();
    if (m_textCacheForLayout) m_textCacheForLayout->Invalidate();
    SetVerticesDirty();
    SetLayoutDirty();
}

BidiMode SmartText::CurrentBidiMode() const {
    switch (m_bidiSetting) {
        case BidiSetting::UseGlobalFlag:
            return LocalisationManager::Exists() ? LocalisationManager::Instance()->GlobalBidiMode()
                                                 : BidiMode::LeftToRight;
        case BidiSetting::DetectFromText: return BidiMode::DetectFromText;
        case BidiSetting::LeftToRight: return BidiMode::LeftToRight;
        case BidiSetting::RightToLeft: return BidiMode::RightToLeft;
        default: return BidiMode::Off;
    }
}

SmartTextGenerationSettings SmartText::GetGenerationSettings(Vec2 size) const {
    const float pixelsPerUnit = ScaleFactor();
    // Drops the fraction: size 15 at a scale of 1.5 becomes 22 pixels, not 22.5.
    const auto inPixels = [&](int units) { return static_cast<int>(static_cast<float>(units) * pixelsPerUnit); };
    // The smallest size is held to this below, so the range cannot be reversed: a font size of 8
    // with a minimum of 10 and no maximum fits between 8 and 8.
    const int maxSize = m_maxSize > 0 ? m_maxSize : m_fontSize;
    return {
        .font = m_activeFont,
        .fontSize = inPixels(m_fontSize),
        .fontStyle = m_fontStyle,
        .color = GetColour(),
        .outlineWidth = m_outlineWidth * pixelsPerUnit,
        .richText = m_richText,
        .bidiMode = CurrentBidiMode(),
        .generationExtents = size * pixelsPerUnit,
        .pivot = GetRectTransform().Pivot(),
        .textAnchor = m_alignment,
        .alignByGeometry = m_alignByGeometry,
        .horizontalOverflow = m_horizontalOverflow,
        .verticalOverflow = m_verticalOverflow,
        .lineSpacing = m_lineSpacing,
        .characterSpacing = m_characterSpacing,
        .resizeTextForBestFit = m_bestFit,
        .resizeTextMinSize = inPixels(std::min(m_minSize, maxSize)),
        .resizeTextMaxSize = inPixels(maxSize),
        .unruntWordFit = m_unruntWordFit,
        .unruntRatio = m_unruntRatio,
    };
}

const SmartTextGenerator& SmartText::Generate() {
    // Lowers the flag on every way out, an exception included. Its initialiser both raises
    // `m_isGenerating` and binds the reference to it.
    struct Generating {
        bool& flag;
        ~Generating() { flag = false; }
    } const generating{m_isGenerating = true};

    // A text can be asked about its lines or caret before it has been enabled, and then has no
    // font yet.
    if (!m_activeFont) RefreshActiveFont();
    m_textCache->Populate(m_text, GetGenerationSettings(GetRectTransform().Size()), m_imageSet);
    return *m_textCache;
}

void SmartText::PopulateMesh(Mesh& mesh) {
    // Comes first because `AddInlineImages` reads the images that this leaves in `m_textCache`.
    const SmartTextGenerator& text = Generate();
    const float pixelsPerUnit = ScaleFactor();
    for (const GlyphQuad& quad : text.Outlines()) {
        // Outlines are added before all glyphs, so that no outline covers a neighbouring glyph.
        // They fade with their glyph: an outline alpha of 0.8 on a glyph of 0.5 gives 0.4.
        AddGlyph(mesh, quad, m_outlineColour.WithAlpha(m_outlineColour.a * quad.Color.a), pixelsPerUnit);
    }
    for (const GlyphQuad& quad : text.Quads()) AddGlyph(mesh, quad, quad.Color, pixelsPerUnit);
    AddInlineImages(mesh);
}

void SmartText::AddInlineImages(Mesh& mesh) {
    // Lists each sprite once, in order of first use, which fixes the submesh numbers that
    // `TextureOf` relies on. Images A, B, A give the sprites A and B: submesh 1 holds both As,
    // submesh 2 holds B.
    m_inlineSprites.clear();
    for (const ImageRect& image : m_textCache->Images()) {
        if (std::ranges::count(m_inlineSprites, image.Image) == 0) m_inlineSprites.push_back(image.Image);
    }

    const float pixelsPerUnit = ScaleFactor();
    const auto indexCount = [&] { return static_cast<int>(mesh.Indices().size()); };
    // The first range covers everything in the mesh so far, so the glyphs must all have been added
    // by now.
    std::vector<IndexRange> submeshes{{0, indexCount()}};
    for (const auto& sprite : m_inlineSprites) {
        const int first = indexCount();
        for (const auto& [image, quad, charIndex, colour] : m_textCache->Images()) {
            if (image != sprite) continue;
            // An image that does not inherit the text's colour is tinted white, which keeps its
            // own colours, but still takes the text's alpha.
            AddCharacter(mesh, Rect::FromMinMax(quad.Offset / pixelsPerUnit, (quad.Offset + quad.Size) / pixelsPerUnit),
                         quad.UV, quad.InheritColour ? colour : Colour::White().WithAlpha(colour.a), charIndex);
        }
        submeshes.push_back({first, indexCount() - first});
    }
    mesh.SetSubmeshes(std::move(submeshes));
}

std::shared_ptr<Texture> SmartText::TextureOf(int submesh) const {
    // Submesh 1 is sprite 0. The list is that of the last mesh filled, and `at` throws for a
    // number beyond it.
    if (submesh > 0) return m_inlineSprites.at(submesh - 1)->GetTexture();
    return m_activeFont ? m_activeFont->GetTexture() : nullptr;
}

LayoutSizes SmartText::Measure(Axis axis) {
    if (!m_activeFont) RefreshActiveFont();
    if (!m_textCacheForLayout) m_textCacheForLayout = std::make_unique<SmartTextGenerator>();

    // The width is the rectangle's present one, so a preferred height holds only until that width
    // changes.
    const auto settings = GetGenerationSettings({GetRectTransform().Size().x, 0});
    const float pixels = axis == Horizontal ? m_textCacheForLayout->GetPreferredWidth(m_text, settings, m_imageSet)
                                            : m_textCacheForLayout->GetPreferredHeight(m_text, settings, m_imageSet);
    return {.min = 0, .preferred = pixels / ScaleFactor()};
}

int SmartText::CharacterCount() {
    // Generates for the present text and rectangle, so the answer does not wait for the mesh to be
    // rebuilt. The other questions below that call `Generate` work alike.
    return Generate().CharacterCount();
}

std::string SmartText::VisibleText() const {
    // Works on the string alone, without layout, so it includes whatever the rectangle cuts off.
    return m_richText ? SmartTextParser::StripTags(m_text) : m_text;
}

int SmartText::LineCount() {
    return Generate().LineCount();
}

int SmartText::DrawnFontPixels() {
    return Generate().FontSizeUsed();
}

bool SmartText::IsSpilling() {
    return Generate().Spills();
}

float SmartText::CaretX(size_t byteCount) {
    // The count is in UTF-8 bytes, the generator's positions in UTF-16 units: after "é1", 3 bytes
    // become position 2. A count past the end takes the whole text.
    const auto position = static_cast<int>(Utf::Length16(std::string_view(m_text).substr(0, byteCount)));
    if (const auto x = Generate().CaretX(position)) return *x / ScaleFactor();

    // Where the generator has no place for the caret, it stands where the alignment points:
    // centred in a rectangle from -50 with width 100, at 0.
    const Rect& rect = GetRectTransform().GetRect();
    return rect.x + rect.width * GetTextAnchorPivot(m_alignment).x;
}

}  // namespace Ombrel::UI
