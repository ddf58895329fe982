/*
 * Flattens a recipe's tree of shapes into one list of patches, each placed in the model's space
 * and carrying its final look. Arrange feeds the top-level shapes to an Arranger, whose Add calls
 * itself for the members of a group. The placement and the finish worked out so far pass down as
 * arguments, so a member inherits them without affecting its siblings, while the patches gather in
 * the one list that Take hands over.
 */
#include "bake/props/Arrangement.h"

#include <fmt/format.h>

#include "bake/geometry/Recipe.h"
#include "bake/props/Painting.h"
#include "bake/props/Shapes.h"

namespace Bake {
namespace {

constexpr std::string_view Keys[] = {"shapes", "at",    "turn",     "scale",  "mirror", "repeat",   "copies",
                                     "colour", "paint", "paintTop", "detail", "glow",   "blocksSun"};

Mat4 ReadPlacement(const DataNode& recipe) {
    return Maths::Compose(Or(recipe["at"], Vec3(0)), Maths::FromEuler(Or(recipe["turn"], Vec3(0))),
                          Or(recipe["scale"], Vec3(1)));
}

/// Where each copy of a shape or group goes.
std::vector<Mat4> ReadCopies(const DataNode& recipe) {
    // Each stage below multiplies the copies made so far, so a repeat of 3, two places and one
    // mirror axis give 3 * 2 * 2 = 12.
    std::vector<Mat4> copies{ReadPlacement(recipe)};
    const auto multiply = [&](const std::vector<Mat4>& moves) {
        std::vector<Mat4> moved;
        for (const Mat4& move : moves) {
            // The new move goes on the left, so it acts after the moves already there. The copies
            // under one move stay together in the list, which decides the colour that each one
            // gets.
            for (const Mat4& copy : copies) moved.push_back(move * copy);
        }
        copies = std::move(moved);
    };

    if (const DataNode* repeat = recipe.Find("repeat")) {
        repeat->AllowOnly({"count", "at", "turn", "scale"});
        // Starting from the original, each move applies the step once more: a count of 3 at [2, 0,
        // 0] gives offsets 0, 2 and 4. A count below 1 still leaves the original.
        std::vector<Mat4> moves{Mat4(1)};
        while (std::ssize(moves) < repeat->Require("count").AsInt())
            moves.push_back(ReadPlacement(*repeat) * moves.back());
        multiply(moves);
    }
    if (const DataNode* places = recipe.Find("copies")) {
        // Unlike a repeat, this does not keep the original unless one of the places puts it there.
        std::vector<Mat4> moves;
        for (const DataNode& place : places->Items()) {
            if (place.IsMap()) place.AllowOnly({"at", "turn", "scale"});
            moves.push_back(place.IsMap() ? ReadPlacement(place)
                                          : Maths::Compose(place.AsVec3(), Quat(1, 0, 0, 0), Vec3(1)));
        }
        multiply(moves);
    }
    for (const DataNode& axis : OneOrMany(recipe["mirror"])) {
        const size_t index = std::string_view("xyz").find(axis.AsString());
        // The length check turns away an empty text and 'xy', both of which find() locates at 0.
        if (index > 2 || axis.AsString().size() != 1) axis.Fail("expected x, y or z");
        Mat4 flip(1);
        flip[static_cast<int>(index)] *= -1;
        multiply({Mat4(1), flip});
    }
    return copies;
}

class Arranger {
public:
    explicit Arranger(const DataNode& colours) : m_colours(colours) {}

    void Add(const DataNode& recipe, const Mat4& parent, Finish finish) {
        for (const DataNode& item : recipe.Items()) {
            if (std::ranges::count(Keys, item.Key()) == 0 && !Shapes::IsKey(item.Key())) {
                item.Fail(fmt::format("a shape has no '{}'", item.Key()));
            }
        }
        finish.Detail = Or(recipe["detail"], finish.Detail);
        finish.Glows = Or(recipe["glow"], finish.Glows);
        finish.BlocksSun = Or(recipe["blocksSun"], finish.BlocksSun);

        const std::vector<Patch> shape = recipe.Find("shapes") ? std::vector<Patch>() : Shapes::Build(recipe);
        // Made once from the unplaced patches, so all copies share one painting.
        finish.Paint = ReadPainting(recipe, shape);

        const auto colours = OneOrMany(recipe["colour"]);
        size_t number = 0;
        for (const Mat4& copy : ReadCopies(recipe)) {
            // With two colours, three copies take the first, the second and the first again. The
            // members of a group inherit this colour unless they set their own.
            if (!colours.empty()) finish.Base = ReadColour(colours[number++ % colours.size()]);
            for (const DataNode& member : recipe["shapes"].Items()) Add(member, parent * copy, finish);
            for (Patch patch : shape) {
                // The placement comes before Orient, since mirroring a copy turns its winding
                // round.
                patch.Transform(parent * copy);
                patch.Orient();
                patch.Look = finish;
                m_patches.push_back(std::move(patch));
            }
        }
    }

    std::vector<Patch> Take() { return std::move(m_patches); }

private:
    const DataNode& Named(const std::string& name, const DataNode& place) const {
        const DataNode* colour = m_colours.Find(name);
        if (!colour) place.Fail(fmt::format("there is no colour '{}'", name));
        return *colour;
    }

    Vec3 ReadColour(const DataNode& value) const {
        return (value.AsString().starts_with('#') ? value : Named(value.AsString(), value)).AsColour().ToVec();
    }

    /// Replaces each `$name` with its colour.
    std::string WithColours(const DataNode& paint) const {
        std::string text = paint.AsString();
        for (size_t start; (start = text.find('$')) != std::string::npos;) {
            size_t end = start + 1;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
            // A name ends at the first character that is not a letter, so '$leaf2' looks up 'leaf'
            // and keeps the 2.
            text.replace(start, end - start, Named(text.substr(start + 1, end - start - 1), paint).AsString());
        }
        return text;
    }

    std::shared_ptr<const Painting> ReadPainting(const DataNode& recipe, const std::vector<Patch>& shape) const {
        const bool fromAbove = recipe.Find("paintTop");
        const DataNode& paint = recipe[fromAbove ? "paintTop" : "paint"];
        if (paint.IsNull()) return nullptr;
        if (shape.empty()) paint.Fail("a group cannot be painted");
        return std::make_shared<Painting>(WithColours(paint), paint.Place(),
                                          fromAbove ? Painting::From::Above : Painting::From::Front, shape);
    }

    const DataNode& m_colours;
    std::vector<Patch> m_patches;
};

}  // namespace

std::vector<Patch> Arrange(const DataNode& shapes, const DataNode& colours) {
    Arranger arranger(colours);
    for (const DataNode& shape : shapes.Items()) arranger.Add(shape, Mat4(1), {});
    std::vector<Patch> patches = arranger.Take();
    if (patches.empty()) shapes.Fail("expected a list of shapes");
    return patches;
}

}  // namespace Bake
