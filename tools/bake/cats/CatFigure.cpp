/*
 * Builds a soft solid from a recipe of shapes, and tells which bones move a point of its skin and
 * where the same point lies on another figure. The field is made from the shapes, so each round of
 * changes ends by building it anew. Both questions about the skin start from the same weighting of
 * the shapes by distance: one hands the shares on to the bones, the other uses them to average how
 * far the shapes have moved. That average pairs shapes by index, so both figures must hold them in
 * the same order.
 */
#include "bake/cats/CatFigure.h"

#include "bake/geometry/Recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace Bake {
namespace {

// Needs at least five bones. Weights of 0.5, 0.3, 0.1, 0.06 and 0.04 each lose 0.04; the four that
// remain, 0.46, 0.26, 0.06 and 0.02, are then divided by their sum of 0.8. The bone's index breaks
// ties, so equal weights are ordered the same way every time.
Influence Strongest(const std::vector<float>& weights) {
    std::vector<std::uint16_t> order(weights.size());
    std::iota(order.begin(), order.end(), std::uint16_t{0});
    std::ranges::sort(order, std::greater{}, [&](std::uint16_t bone) { return std::pair(weights[bone], bone); });

    // Taking the fifth weight off the rest makes a bone fade out before it is dropped, so the skin shows no step.
    const float dropped = std::max(weights[order.at(4)], 0.005f);
    Influence influence;
    for (int slot = 0; slot < 4 && weights[order[slot]] > dropped; ++slot) {
        influence.Bones[slot] = order[slot];
        influence.Weights[slot] = weights[order[slot]] - dropped;
    }
    influence.Weights /= glm::dot(influence.Weights, Vec4(1.0f));
    return influence;
}

}  // namespace

CatFigure::CatFigure(const CatRig& rig, const DataNode& cat)
    : m_rig(&rig), m_headPivot(rig.HeadOrigin() + cat.Require("headPivot").AsVec3()) {
    AddShapes(cat["shapes"]);
    // Eye and nose start at the head's origin, so the recipe's `face` values are offsets from it.
    m_face.Eye = Vec2(rig.HeadOrigin());
    m_face.NoseHeight = rig.HeadOrigin().y;
    ChangeFace(cat["face"]);
    BuildField();
}

CatFigure CatFigure::Reshaped(const DataNode& changes) const {
    changes.AllowOnly({"change", "add", "face", "headScale"});
    CatFigure figure = *this;
    // New shapes go to the end, which leaves the old ones at their indexes for `Follow`, and they
    // come before the changes, which may name them. The head is scaled after that, so moves made
    // to its shapes grow with it.
    figure.AddShapes(changes["add"]);
    for (const DataNode& change : changes["change"].Items()) {
        figure.ChangeShapes(change);
    }
    figure.ChangeFace(changes["face"]);
    figure.ScaleHead(Or(changes["headScale"], 1.0f));
    figure.BuildField();
    return figure;
}

void CatFigure::AddShapes(const DataNode& shapes) {
    for (const DataNode& entry : shapes.Items()) {
        entry.AllowOnly(
            {"at", "size", "from", "to", "radius", "squash", "turn", "blend", "give", "carve", "head", "pair", "bone"});
        Shape shape;
        shape.Name = entry.Key();
        shape.Blend = Or(entry["blend"], 0.0f);
        shape.Give = Or(entry["give"], 0.12f);
        shape.Carves = Or(entry["carve"], false);
        shape.OnHead = Or(entry["head"], false);

        Primitive form = Primitive::Read(entry);
        if (shape.OnHead) {
            form.From += m_rig->HeadOrigin();
            form.To += m_rig->HeadOrigin();
        }
        // A carving shape gets no share of the skin, so it may go without a bone, but a solid one
        // must name at least one.
        const DataNode& bone = shape.Carves ? entry["bone"] : entry.Require("bone");
        for (const float side : Or(entry["pair"], false) ? std::vector{-1.0f, 1.0f} : std::vector{0.0f}) {
            shape.Side = side;
            shape.Form = side < 0.0f ? form.Mirrored() : form;
            shape.Bones.clear();
            for (const DataNode& name : OneOrMany(bone)) {
                shape.Bones.push_back(m_rig->Resolve(name, side));
            }
            m_shapes.push_back(shape);
        }
    }
}

void CatFigure::ChangeShapes(const DataNode& change) {
    change.AllowOnly({"grow", "thicken", "move", "tip", "turn"});
    if (std::ranges::find(m_shapes, change.Key(), &Shape::Name) == m_shapes.end()) {
        change.Fail(fmt::format("unknown shape '{}'", change.Key()));
    }
    for (Shape& shape : m_shapes) {
        if (shape.Name != change.Key()) {
            continue;
        }
        // Both shapes of a pair bear the same name and are changed together. The recipe describes
        // side 1; for side -1 the turns about y and z change sign, while a turn about x is the
        // same in a mirror.
        const float side = shape.Side < 0.0f ? -1.0f : 1.0f;
        const Vec3 move = OnSide(Or(change["move"], Vec3(0.0f)), side);
        shape.Form.Squash *= Or(change["grow"], Vec3(1.0f));
        shape.Form.Radius *= Or(change["thicken"], Vec2(1.0f));
        shape.Form.Rotation *= Maths::FromEuler(Or(change["turn"], Vec3(0.0f)) * Vec3(1.0f, side, side));
        shape.Form.From += move;
        // `tip` moves only the far end, so the shape stretches or leans while its near end stays
        // where `move` put it.
        shape.Form.To += move + OnSide(Or(change["tip"], Vec3(0.0f)), side);
    }
}

void CatFigure::ChangeFace(const DataNode& change) {
    change.AllowOnly({"eye", "eyeSize", "eyeSlant", "eyeHood", "noseHeight", "noseSize", "whiskerLength"});
    // Values are added to what the figure already has, and a missing entry adds nothing.
    m_face.Eye += Or(change["eye"], Vec2(0.0f));
    m_face.EyeSize += Or(change["eyeSize"], Vec2(0.0f));
    m_face.EyeSlant += Or(change["eyeSlant"], 0.0f);
    m_face.EyeHood += Or(change["eyeHood"], 0.0f);
    m_face.NoseHeight += Or(change["noseHeight"], 0.0f);
    m_face.NoseSize += Or(change["noseSize"], 0.0f);
    m_face.WhiskerLength += Or(change["whiskerLength"], 0.0f);
}

void CatFigure::ScaleHead(float scale) {
    for (Shape& shape : m_shapes) {
        if (shape.OnHead) {
            // A scale above 1 carries the mix past the point: at 1.2, what lay 0.5 from the pivot
            // ends 0.6 from it.
            shape.Form.From = glm::mix(m_headPivot, shape.Form.From, scale);
            shape.Form.To = glm::mix(m_headPivot, shape.Form.To, scale);
            shape.Form.Radius *= scale;
            shape.Blend *= scale;
        }
    }
    m_face.Eye = glm::mix(Vec2(m_headPivot), m_face.Eye, scale);
    m_face.EyeSize *= scale;
    m_face.NoseHeight = glm::mix(m_headPivot.y, m_face.NoseHeight, scale);
    m_face.NoseSize *= scale;
}

void CatFigure::BuildField() {
    m_field = {};
    for (const Shape& shape : m_shapes) {
        if (shape.Carves) {
            m_field.Carve(shape.Form, shape.Blend);
        } else {
            m_field.Add(shape.Form, shape.Blend);
        }
    }
}

std::vector<float> CatFigure::SharesAt(Vec3 point, std::size_t shapeCount) const {
    // Carving shapes keep this huge distance, so their closeness comes out as zero.
    std::vector<float> shares(shapeCount, 1e6f);
    for (std::size_t i = 0; i < shapeCount; ++i) {
        if (!m_shapes[i].Carves) {
            shares[i] = m_shapes[i].Form.Distance(point);
        }
    }
    const float nearest = std::ranges::min(shares);
    float total = 0.0f;
    for (std::size_t i = 0; i < shapeCount; ++i) {
        const Shape& shape = m_shapes[i];
        // Distance counts from the nearest shape, whose closeness is therefore 1. With a give of
        // 0.12, a shape 0.06 farther away has 0.5, cubed to 0.125; if both are fully on their own
        // side, the shares are 0.889 and 0.111.
        const float closeness = std::max(1.0f - (shares[i] - nearest) / shape.Give, 0.0f);
        // The legs stand close together, and neither may drag the other's skin along.
        const float ownSide = shape.Side == 0.0f ? 1.0f : glm::smoothstep(-0.06f, 0.06f, point.x * shape.Side);
        // The small floor keeps the total above zero where the only shape close enough belongs to
        // the other side.
        shares[i] = closeness * closeness * closeness * std::max(ownSide, 1e-4f);
        total += shares[i];
    }
    for (float& share : shares) {
        share /= total;
    }
    return shares;
}

Influence CatFigure::InfluenceAt(Vec3 point) const {
    const auto& bones = m_rig->Bones();
    const std::vector<float> shares = SharesAt(point, m_shapes.size());
    std::vector<float> weights(bones.size());
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const std::vector<int>& chain = m_shapes[i].Bones;
        if (chain.size() == 1) {
            weights[chain[0]] += shares[i];
        } else if (chain.size() > 1) {
            const Vec3 start = bones[chain.front()].Position;
            const Vec3 axis = bones[chain.back()].Position - start;
            const auto last = static_cast<float>(chain.size() - 1);
            // Half a link is taken off so that a bone has its full weight midway to the next one,
            // and two neighbours share the skin equally at the joint between them. In a chain of
            // three, the middle joint lies at 1, which gives 0.5: half for the first bone, half
            // for the second.
            const float place =
                std::clamp(glm::dot(point - start, axis) / glm::dot(axis, axis) * last - 0.5f, 0.0f, last);
            for (std::size_t link = 0; link < chain.size(); ++link) {
                weights[chain[link]] += shares[i] * std::max(1.0f - std::abs(place - static_cast<float>(link)), 0.0f);
            }
        }
    }
    return Strongest(weights);
}

Vec3 CatFigure::Follow(Vec3 point, const CatFigure& other) const {
    const std::vector<float> shares = SharesAt(point, std::min(m_shapes.size(), other.m_shapes.size()));
    Vec3 moved = point;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        if (shares[i] > 0.0f) {
            moved += m_shapes[i].Form.Displacement(point, other.m_shapes[i].Form) * shares[i];
        }
    }
    // An average of several movements seldom ends exactly on the other skin, so the point is
    // brought onto it.
    return other.m_field.Project(moved);
}

}  // namespace Bake
