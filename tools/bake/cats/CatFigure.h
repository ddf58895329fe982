#pragma once

#include "bake/cats/CatRig.h"
#include "bake/geometry/DistanceField.h"

namespace Bake {

/// Where the eyes, nose and whiskers lie on the cat's right side, in the model's space.
struct FaceLayout {
    Vec2 Eye{0.0f};         ///< As seen from the front.
    Vec2 EyeSize{0.0f};     ///< Half the opening's width and height.
    float EyeSlant = 0.0f;  ///< Degrees by which the outer corner is raised.
    float EyeHood = 0.0f;   ///< How much of the opening's upper half the lid covers at rest.
    float NoseHeight = 0.0f;
    float NoseSize = 0.0f;
    float WhiskerLength = 0.0f;
};

/// One set of a cat's proportions as a soft solid. A breed or a kitten is the plain figure `Reshaped`; shapes keep
/// their order, which lets a point of the skin be followed from one figure to another.
class CatFigure {
public:
    CatFigure(const CatRig& rig, const DataNode& cat);

    CatFigure Reshaped(const DataNode& changes) const;

    const CatRig& Rig() const { return *m_rig; }
    const DistanceField& Field() const { return m_field; }
    const FaceLayout& Face() const { return m_face; }

    /// The bones that move the skin at `point`, by its distance from each bone's shapes.
    Influence InfluenceAt(Vec3 point) const;
    /// The place on `other`'s skin that matches `point` on this figure's.
    Vec3 Follow(Vec3 point, const CatFigure& other) const;

private:
    struct Shape {
        std::string Name;
        Primitive Form;
        float Side = 0.0f;  ///< -1 or 1 for one of a pair.
        float Blend = 0.0f;
        float Give = 0.0f;  ///< How far beyond itself the shape pulls the skin.
        bool Carves = false;
        bool OnHead = false;
        std::vector<int> Bones;  ///< More than one: an evenly spaced chain.
    };

    void AddShapes(const DataNode& shapes);
    void ChangeShapes(const DataNode& change);
    void ChangeFace(const DataNode& change);
    void ScaleHead(float scale);
    void BuildField();
    /// Each shape's share of the skin at `point`; they add up to 1.
    std::vector<float> SharesAt(Vec3 point, std::size_t shapeCount) const;

    const CatRig* m_rig;
    Vec3 m_headPivot;
    std::vector<Shape> m_shapes;
    FaceLayout m_face;
    DistanceField m_field;
};

}  // namespace Bake
