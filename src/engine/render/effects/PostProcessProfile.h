#pragma once

#include <optional>

#include "engine/assets/Assets.h"

/// A camera lens's focus. A cat is four units tall, so a visible blur takes a long lens, such as 100 mm at f/1.4.
struct DepthOfField {
    static void Describe(Type<DepthOfField>& type);

    float focusDistance = 10;
    /// The f-number.
    float aperture = 5.6f;
    /// In millimetres.
    float focalLength = 50;
};

/// A data asset that holds the effects of a post-process volume or a virtual camera.
class PostProcessProfile : public Asset {
public:
    static void Describe(Type<PostProcessProfile>& type);

    std::optional<DepthOfField> depthOfField;
};
