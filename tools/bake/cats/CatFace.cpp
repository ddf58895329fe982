/*
 * Builds the eyeballs, lids, nose, tongue and whiskers as small triangle patches placed against
 * the figure's skin. The constructor fits one eyeball, and its centre, radius and three axes are
 * the frame that the eye methods share: a flat place in that frame becomes a point on the eyeball
 * through OnEyeball or on the skin through SkinAround. Paired parts are built for side 1 and
 * mirrored by PutOnSide at the end. The close-up flag mostly changes how finely the patches are
 * divided.
 */
#include "bake/cats/CatFace.h"

#include <algorithm>
#include <numbers>

namespace Bake {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

/// The eyeball is much larger than its opening, which keeps the eye nearly flush with the face.
constexpr float EYEBALL_PER_OPENING = 2.1f;
/// How far the eyeball reaches under the lids, in openings; it is also the extent of the eye's texture.
constexpr float EYEBALL_EXTENT = 1.3f;
/// The pupils sit a little towards the nose, so that the cat seems to look at what is in front of it.
constexpr float PUPIL_INSET = 0.13f;

float Share(int step, int steps) {
    return static_cast<float>(step) / static_cast<float>(steps);
}

Vec2 OnCircle(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// Expects a side of 1 or -1. Mirroring turns the triangles inside out, so their winding is
// reversed along with it.
FacePatch PutOnSide(FacePatch patch, float side) {
    for (FacePatch::Vertex& vertex : patch.Vertices) {
        vertex.Position.x *= side;
        vertex.Normal.x *= side;
        vertex.FurFrom.x *= side;
    }
    if (side < 0.0f) {
        patch.TurnOver();
    }
    return patch;
}

}  // namespace

// `columns` counts vertices, so a row of 9 gives 8 quads of two triangles each. Rows 0 and 9 start
// with 0, 9, 10 and 0, 10, 1. The triangles face the viewer when the columns run anticlockwise and
// the second row lies outside the first.
void FacePatch::JoinRows(std::size_t first, std::size_t second, std::size_t columns) {
    for (std::size_t column = 0; column + 1 < columns; ++column) {
        for (const std::size_t corner : {first, second, second + 1, first, second + 1, first + 1}) {
            Indices.push_back(static_cast<std::uint32_t>(corner + column));
        }
    }
}

// Reversing the whole list turns each triangle a, b, c into c, b, a, and the triangles' order
// along with it.
void FacePatch::TurnOver() {
    std::ranges::reverse(Indices);
}

CatFace::CatFace(const CatFigure& figure, bool closeUp) : m_figure(figure), m_closeUp(closeUp) {
    FitEye();
}

Vec3 CatFace::SkinFromFront(Vec2 place) const {
    return m_figure.Field().Entry(Vec3(place, m_figure.Rig().HeadOrigin().z + 1.0f), Vec3(0, 0, -1), 1.0f);
}

// The axes, the radius and a first centre must be set before the loop, because SkinAround and
// OnEyeball read them.
void CatFace::FitEye() {
    const FaceLayout& face = m_figure.Face();
    const Vec2 size = face.EyeSize;
    const Vec3 across =
        SkinFromFront(face.Eye + Vec2(size.x, 0) * 0.9f) - SkinFromFront(face.Eye - Vec2(size.x, 0) * 0.9f);
    const Vec3 up = SkinFromFront(face.Eye + Vec2(0, size.y)) - SkinFromFront(face.Eye - Vec2(0, size.y));
    // Across runs along x and up along y, so their cross product points out of the face. Turning
    // across about this axis keeps the two at right angles, and up is then rebuilt from both.
    m_eyeAxis = glm::normalize(glm::cross(across, up));
    m_eyeAcross = glm::angleAxis(glm::radians(face.EyeSlant), m_eyeAxis) * glm::normalize(across);
    m_eyeUp = glm::cross(m_eyeAxis, m_eyeAcross);
    m_eyeRadius = std::max(size.x, size.y) * EYEBALL_PER_OPENING;
    m_eyeCentre = SkinFromFront(face.Eye) - m_eyeAxis * m_eyeRadius;

    // Slide the eyeball until its rim is nowhere buried by more than the lids' thickness.
    float buried = -1.0f;
    for (int step = 0; step < 12; ++step) {
        const Vec2 place = OnCircle(2.0f * PI * Share(step, 12)) * size * 1.1f;
        buried = std::max(buried, glm::dot(SkinAround(place) - OnEyeball(place, 0.0f), m_eyeAxis));
    }
    // If the skin stands 0.05 above the eyeball at the worst place, the eyeball moves out by 0.038
    // and stays 0.012 under it there.
    m_eyeCentre += m_eyeAxis * (buried - 0.012f);
}

// Looks back along the eye's axis from above the eyeball, so sliding the eyeball along that axis
// leaves the line of sight unchanged.
Vec3 CatFace::SkinAround(Vec2 place) const {
    const Vec3 above = m_eyeCentre + m_eyeAcross * place.x + m_eyeUp * place.y + m_eyeAxis * (m_eyeRadius + 0.15f);
    return m_figure.Field().Entry(above, -m_eyeAxis, 0.6f);
}

Vec3 CatFace::OnEyeball(Vec2 place, float lift) const {
    // The place must lie within the eyeball's radius, or the root has no real value. That holds
    // for all uses here: the eyeball reaches 1.3 openings and its radius is 2.1 of the larger one.
    const float height = std::sqrt(m_eyeRadius * m_eyeRadius - glm::dot(place, place)) + lift;
    return m_eyeCentre + m_eyeAcross * place.x + m_eyeUp * place.y + m_eyeAxis * height;
}

Vec3 CatFace::ClearOfEyes(Vec3 point) const {
    const float side = point.x < 0.0f ? -1.0f : 1.0f;
    const Vec3 offset = OnSide(point, side) - m_eyeCentre;
    const Vec2 place(glm::dot(offset, m_eyeAcross), glm::dot(offset, m_eyeUp));
    // The first test ignores depth, so the second one spares points that line up with the eye but
    // lie far in front of it or behind it.
    if (glm::length(place / m_figure.Face().EyeSize) > 1.15f || glm::length(offset) > m_eyeRadius * 1.5f) {
        return point;
    }
    // Points are only ever pushed inwards: one that is 0.03 above the eyeball ends 0.02 beneath
    // it, and one already deeper stays put.
    const float excess = glm::dot(OnSide(point, side) - OnEyeball(place, -0.02f), m_eyeAxis);
    return point - OnSide(m_eyeAxis, side) * std::max(excess, 0.0f);
}

FacePatch CatFace::Eyeball(float side) const {
    const int columns = m_closeUp ? 14 : 8;
    const std::vector<float> rings =
        m_closeUp ? std::vector{0.45f, 0.9f, EYEBALL_EXTENT} : std::vector{0.8f, EYEBALL_EXTENT};
    const Vec2 size = m_figure.Face().EyeSize;
    const Vec2 unslant = OnCircle(glm::radians(m_figure.Face().EyeSlant));

    FacePatch patch;
    const auto add = [&](Vec2 place) {
        const Vec3 position = OnEyeball(place, 0.0f);
        const Vec2 upright(place.x * unslant.x - place.y * unslant.y, place.x * unslant.y + place.y * unslant.x);
        // The mean of the two sizes keeps the iris round in an opening that is not. The middle of
        // the eyeball gets u 0.45 on side 1 and 0.55 on the other, so the middle of the texture
        // lies towards the nose on both.
        const Vec2 onIris = (upright / ((size.x + size.y) * 0.5f) + Vec2(PUPIL_INSET, 0.0f)) / EYEBALL_EXTENT;
        // Both eyes show the texture the same way round, so that their highlights agree.
        const Vec2 uv = 0.5f - onIris * Vec2(side, 1.0f) * 0.5f;
        patch.Vertices.push_back({position, glm::normalize(position - m_eyeCentre), uv, position});
    };
    add(Vec2(0.0f));
    for (const float ring : rings) {
        // The last column repeats the first, which closes the ring without a special case in
        // JoinRows.
        for (int column = 0; column <= columns; ++column) {
            add(OnCircle(2.0f * PI * Share(column, columns)) * size * ring);
        }
    }
    const auto rowLength = static_cast<std::uint32_t>(columns + 1);
    for (std::uint32_t column = 1; column < rowLength; ++column) {
        patch.Indices.insert(patch.Indices.end(), {0, column, column + 1});
    }
    for (std::size_t ring = 1; ring < rings.size(); ++ring) {
        patch.JoinRows(1 + (ring - 1) * rowLength, 1 + ring * rowLength, rowLength);
    }
    return PutOnSide(std::move(patch), side);
}

// The open and the closed lid have the same vertices in the same order and the same triangles, so
// one can be blended into the other. Columns run from the outer corner to the inner one, and rows
// from the lid's edge out to the skin. Any change to rows or strips has to stay independent of
// `closed`.
FacePatch CatFace::Eyelid(float side, Lid lid, bool closed) const {
    enum Row { Tuck, Edge, LinerEnd, FurStart, Middle, Rim, Skirt, RowCount };
    const FaceLayout& face = m_figure.Face();
    const bool upper = lid == Lid::Upper;
    const int columns = m_closeUp ? 12 : 8;
    const auto rowLength = static_cast<std::size_t>(columns + 1);
    const Vec2 liner = CoatAtlas::UvOf(CoatAtlas::Swatch::Liner);
    const Vec2 flip(1.0f, upper ? 1.0f : -1.0f);

    FacePatch patch;
    patch.Vertices.resize(RowCount * rowLength);
    for (int column = 0; column <= columns; ++column) {
        const Vec2 round = OnCircle(PI * Share(column, columns));
        const Vec2 opening = round * flip * face.EyeSize;
        // The upper liner is the heavier one, and heaviest towards the outer corner.
        const float thickness = face.EyeSize.y * ((m_closeUp ? 0.10f : 0.125f) +
                                                  (upper ? round.y * (0.12f + 0.07f * round.x) : -0.03f * round.y));
        const Vec2 rim = opening + round * flip * (thickness + 0.006f);

        const Vec2 openEdge = opening * Vec2(1.0f, upper ? 1.0f - face.EyeHood : 1.0f);
        // Halfway along, the upper edge shuts at -0.42 of the eye's height and the lower one at
        // -0.36, so the lids overlap and no eyeball shows between them.
        const Vec2 shutEdge(opening.x, face.EyeSize.y * round.y * round.y * (upper ? -0.42f : -0.36f));
        // At the last column the sine of PI can come out a hair below zero, and the square root
        // would then give NaN without the abs.
        const Vec2 shutEnd =
            shutEdge + Vec2(round.x * 0.004f, face.EyeSize.y * (upper ? 0.17f : -0.06f) * std::sqrt(std::abs(round.y)));
        const Vec2 edge = closed ? shutEdge : openEdge;
        const Vec2 end = closed ? shutEnd : openEdge + round * flip * thickness;

        // A lid moves in a straight line, so it stands off the eyeball far enough to clear it halfway.
        const float lift = 0.012f + (upper ? (closed ? 0.03f : 0.016f) * round.y : 0.0f);
        const auto set = [&](Row row, Vec2 place, std::optional<float> height, Vec2 furFrom) {
            const Vec3 skin = SkinAround(place);
            FacePatch::Vertex& vertex = patch.Vertices[row * rowLength + column];
            vertex.Normal = m_figure.Field().Normal(skin, 0.03f);
            vertex.Position = height ? OnEyeball(place, *height) : skin - vertex.Normal * (m_closeUp ? 0.006f : 0.02f);
            // Lid fur takes its source from the shut lid in both states, so it doesn't slide over
            // the lid during a blink. LinerEnd and FurStart share a position but stay separate
            // vertices, since only the liner has a fixed Uv.
            vertex.FurFrom = SkinAround(furFrom);
            vertex.Uv = row <= LinerEnd ? std::optional(liner) : std::nullopt;
        };
        set(Tuck, edge, -0.01f, edge);
        set(Edge, edge, lift, edge);
        set(LinerEnd, end, lift, end);
        set(FurStart, end, lift, shutEnd);
        set(Middle, glm::mix(end, rim, 0.5f), lift, glm::mix(shutEnd, rim, 0.5f));
        set(Rim, rim, 0.012f + (upper ? 0.016f * round.y : 0.0f), rim);
        set(Skirt, opening * 1.5f, std::nullopt, opening * 1.5f);
    }

    using Strips = std::vector<std::pair<Row, Row>>;
    Strips strips{{Edge, LinerEnd}, {Rim, Skirt}};
    // The upper lid sweeps farther than the lower one and gets an extra row between its liner and
    // its rim.
    const Strips lidFur = upper ? Strips{{FurStart, Middle}, {Middle, Rim}} : Strips{{FurStart, Rim}};
    strips.insert(strips.end(), lidFur.begin(), lidFur.end());
    if (m_closeUp) {
        strips.emplace_back(Tuck, Edge);
    }
    for (const auto& [inner, outer] : strips) {
        patch.JoinRows(inner * rowLength, outer * rowLength, rowLength);
    }
    // The lower lid is the upper one's layout flipped in y, which reverses the winding.
    if (!upper) {
        patch.TurnOver();
    }
    return PutOnSide(std::move(patch), side);
}

// Makes a dome that faces forwards and reaches a little past its widest ring, open at the back. A
// positive taper widens the top and narrows the bottom: at 0.5, a point halfway up is 1.25 times
// as wide and one halfway down 0.75 times. The normals remain those of the round shape.
FacePatch CatFace::Blob(Vec3 centre, Vec3 size, float taper, CoatAtlas::Swatch swatch) const {
    const int columns = m_closeUp ? 12 : 6;
    const int rows = m_closeUp ? 3 : 2;
    const auto rowLength = static_cast<std::size_t>(columns + 1);
    FacePatch patch;
    for (int row = 0; row <= rows; ++row) {
        const Vec2 slope = OnCircle(0.62f * PI * Share(row, rows));
        for (int column = 0; column <= columns; ++column) {
            const Vec3 round(OnCircle(2.0f * PI * Share(column, columns) + PI / 2.0f) * slope.y, slope.x);
            const Vec3 shaped(round.x * (1.0f + taper * round.y), round.y - taper * 0.4f * round.y * round.y, round.z);
            patch.Vertices.push_back({centre + shaped * size, round, CoatAtlas::UvOf(swatch), centre});
        }
        if (row > 0) {
            patch.JoinRows((row - 1) * rowLength, row * rowLength, rowLength);
        }
    }
    return patch;
}

FacePatch CatFace::Nose() const {
    const FaceLayout& face = m_figure.Face();
    const Vec3 centre = SkinFromFront({0.0f, face.NoseHeight}) + Vec3(0.0f, 0.0f, 0.004f);
    return Blob(centre, Vec3(1.0f, 0.72f, 0.55f) * face.NoseSize, 0.5f, CoatAtlas::Swatch::Nose);
}

FacePatch CatFace::Tongue() const {
    const FaceLayout& face = m_figure.Face();
    const Vec3 mouth = SkinFromFront({0.0f, face.NoseHeight - face.NoseSize * 2.3f});
    // The centre lies 0.085 behind the skin and the tongue reaches 0.06 forwards, so its tip stays
    // 0.025 inside.
    return Blob(mouth + Vec3(0.0f, 0.02f, -0.085f), Vec3(0.038f, 0.02f, 0.06f), 0.0f, CoatAtlas::Swatch::Tongue);
}

FacePatch CatFace::Whiskers(float side) const {
    constexpr int SEGMENTS = 3;
    constexpr int FACES = 3;
    const FaceLayout& face = m_figure.Face();
    FacePatch patch;
    for (const float fan : {1.0f, 0.0f, -1.0f}) {
        const Vec3 root = SkinFromFront({0.125f, face.NoseHeight - 0.07f + fan * 0.02f}) - Vec3(0.01f, 0.0f, 0.0f);
        const Vec3 reach = Vec3(1.0f, 0.04f + fan * 0.2f, 0.03f) * face.WhiskerLength * (1.0f - 0.08f * std::abs(fan));
        for (int step = 0; step <= SEGMENTS; ++step) {
            const float along = Share(step, SEGMENTS);
            // The sag grows with the square of the distance, so a whisker leaves the cheek
            // straight and bends down and back towards its tip.
            const Vec3 centre = root + reach * along + Vec3(0.0f, -0.17f, -0.2f) * face.WhiskerLength * along * along;
            for (int corner = 0; corner <= FACES; ++corner) {
                // The corners run backwards round the whisker, which makes JoinRows' triangles
                // face outwards along a tube that grows in x.
                const Vec2 round = OnCircle(-2.0f * PI * Share(corner, FACES));
                const Vec3 position = centre + Vec3(0.0f, round) * glm::mix(0.005f, 0.0015f, along);
                patch.Vertices.push_back({position, Vec3(0.0f, round), Vec2(along), centre});
            }
            // The first ring of a whisker has nothing to join; without this test it would be tied
            // to the tip of the one before.
            if (step > 0) {
                const std::size_t row = patch.Vertices.size() - (FACES + 1);
                patch.JoinRows(row - (FACES + 1), row, FACES + 1);
            }
        }
    }
    return PutOnSide(std::move(patch), side);
}

}  // namespace Bake
