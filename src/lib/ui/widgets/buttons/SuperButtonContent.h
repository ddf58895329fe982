#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TypeInfo.h"

class Sprite;

namespace Ombrel::UI {

/// Something for a super button to show. A button holds at most one of each class.
struct ISuperButtonContent : Described {};

using SuperButtonContents = std::vector<std::shared_ptr<ISuperButtonContent>>;

struct SuperButtonText : ISuperButtonContent {
    static void Describe(Type<SuperButtonText>& type);

    explicit SuperButtonText(std::string text = {}) : Text(std::move(text)) {}

    std::string Text;
    /// Shown, translated, in place of `Text` by a label that has a `LocaliseSmartText`.
    std::string Key;
};

struct SuperButtonImage : ISuperButtonContent {
    static void Describe(Type<SuperButtonImage>& type);

    explicit SuperButtonImage(std::shared_ptr<Sprite> image = nullptr) : Image(std::move(image)) {}

    std::shared_ptr<Sprite> Image;
};

/// A component of a visual that shows one class of content. The visual appears only on buttons that have some.
class ISuperButtonContentHandler {
public:
    virtual ~ISuperButtonContentHandler() = default;

    virtual bool HaveExpectedContent(const SuperButtonContents& contents) const = 0;
    virtual void ApplyContent(const SuperButtonContents& contents) = 0;
};

}  // namespace Ombrel::UI
