/*
 * Holds the text and image contents of a button and the components that show them. A visual first
 * asks its handlers through `HaveExpectedContent` whether it fits the button, and later passes the
 * contents to `ApplyContent`. Both go through the same `Find`, so a handler that said yes also
 * finds something to show. The subclasses only supply `Show`.
 */
#include "lib/ui/widgets/buttons/SuperButtonContent.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace Ombrel::UI {
namespace {

template <class T>
class SuperButtonContentHandler : public Component, public ISuperButtonContentHandler {
public:
    bool HaveExpectedContent(const SuperButtonContents& contents) const override { return Find(contents) != nullptr; }

    void ApplyContent(const SuperButtonContents& contents) override {
        // With no matching content the handler leaves its graphic as it was.
        if (const T* content = Find(contents)) Show(*content);
    }

private:
    virtual void Show(const T& content) = 0;

    static const T* Find(const SuperButtonContents& contents) {
        for (const auto& content : contents) {
            // The cast also accepts classes derived from `T`, and a null entry simply fails to
            // match. The first match wins.
            if (const auto* match = dynamic_cast<const T*>(content.get())) return match;
        }
        return nullptr;
    }
};

class SuperButtonTextHandler : public SuperButtonContentHandler<SuperButtonText> {
public:
    static void Describe(Type<SuperButtonTextHandler>& type) {
        type.Required("smartText", &SuperButtonTextHandler::m_smartText);
    }

private:
    void Show(const SuperButtonText& content) override {
        const auto localised = m_smartText->GetComponent<LocaliseTextBase>();
        const bool translates = localised && !content.Key.empty();
        // For plain text the localiser is switched off before the text is set, and for a key it is
        // switched on before it gets the key. A label without a localiser shows `Text` even if
        // there is a `Key`.
        if (localised) localised->SetEnabled(translates);
        if (translates) return localised->SetKey(content.Key);
        m_smartText->SetText(content.Text);
    }

    Handle<SmartText> m_smartText;
};

class SuperButtonImageHandler : public SuperButtonContentHandler<SuperButtonImage> {
public:
    static void Describe(Type<SuperButtonImageHandler>& type) {
        type.Required("image", &SuperButtonImageHandler::m_image);
    }

private:
    void Show(const SuperButtonImage& content) override { m_image->SetOverrideSprite(content.Image); }

    Handle<ImageGraphic> m_image;
};

VELMORA_TYPE(SuperButtonText)
VELMORA_TYPE(SuperButtonImage)
VELMORA_TYPE(SuperButtonTextHandler)
VELMORA_TYPE(SuperButtonImageHandler)

}  // namespace

void SuperButtonText::Describe(Type<SuperButtonText>& type) {
    type.Optional("text", &SuperButtonText::Text).Optional("key", &SuperButtonText::Key).Names("text key");
}

void SuperButtonImage::Describe(Type<SuperButtonImage>& type) {
    type.Required("image", &SuperButtonImage::Image);
}

}  // namespace Ombrel::UI
