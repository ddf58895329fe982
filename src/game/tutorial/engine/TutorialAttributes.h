#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/base/Maths.h"

// Marks on step and condition types for the tools in which authors write tutorials. Nothing reads them while the game
// runs. A .cpp file marks a type once, beside its VELMORA_TYPE:
//
//     VELMORA_TUTORIAL_ATTRIBUTES(CommentAction, TutorialTypeFolderAttribute("Debug"))

namespace Ombrel::Tutorial {

/// The folder under which authors are offered the type: "Conditions", "Debug", "Flow", "Frame", "Input", "View", "ANX"
/// or "Other".
struct TutorialTypeFolderAttribute {
    explicit TutorialTypeFolderAttribute(std::string folder) : FolderName(std::move(folder)) {}

    std::string FolderName;
};

/// The colour of the type's rows in a list of steps.
struct TutorialRowElementColourAttribute {
    explicit TutorialRowElementColourAttribute(Colour colour) : Color(colour) {}
    TutorialRowElementColourAttribute(float r, float g, float b, float a) : Color{r, g, b, a} {}
    /// From 8-bit red, green and blue.
    static TutorialRowElementColourAttribute FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, float a);

    Colour Color;
};

/// Keeps the type out of what authors are offered.
struct TutorialIgnoreTypeAttribute {};

/// Every mark of one type.
struct TutorialTypeAttributes {
    std::optional<TutorialTypeFolderAttribute> Folder;
    std::optional<TutorialRowElementColourAttribute> RowColour;
    bool Ignored = false;

    /// Null for a type that has none.
    static const TutorialTypeAttributes* Of(const std::type_info& type);

    template <class T, class... Attributes>
    static bool Mark(const Attributes&... attributes) {
        TutorialTypeAttributes marks;
        (marks.Apply(attributes), ...);
        return Add(typeid(T), std::move(marks));
    }

private:
    static bool Add(const std::type_info& type, TutorialTypeAttributes attributes);
    void Apply(const TutorialTypeFolderAttribute& folder) { Folder = folder; }
    void Apply(const TutorialRowElementColourAttribute& colour) { RowColour = colour; }
    void Apply(const TutorialIgnoreTypeAttribute&) { Ignored = true; }
};

}  // namespace Ombrel::Tutorial

/// Needs engine/assets/Type.h, as VELMORA_TYPE does.
#define VELMORA_TUTORIAL_ATTRIBUTES(TYPE, ...)                                          \
    [[maybe_unused]] static const bool VELMORA_UNIQUE_NAME(s_attributes, __COUNTER__) = \
        ::Ombrel::Tutorial::TutorialTypeAttributes::Mark<TYPE>(__VA_ARGS__);
