/*
 * Turns the names and numbers of a recipe into stored control values. Resolve checks a name and
 * expands it to targets, each with the signs to multiply by; Set overwrites those targets and Add
 * accumulates on them. Add does not check names itself, so its targets should come from Resolve.
 */
#include "bake/cats/PoseControls.h"

#include "bake/geometry/Recipe.h"

#include <fmt/format.h>

#include <set>

namespace Bake {
namespace {

const std::set<std::string> SINGLES = {
    "turn", "shift",  "hips", "hipsTurn", "spine", "chest", "breath", "neck",      "neckSlide",  "head",    "nuzzle",
    "jaw",  "tongue", "gaze", "tail1",    "tail2", "tail3", "tail4",  "tailFloor", "corrective", "airborne"};

const Vec3 POSITION_MIRROR(-1.0f, 1.0f, 1.0f);
// A mirror across x keeps turns about x and reverses those about y and z, the opposite of what it
// does to positions.
const Vec3 TURN_MIRROR(1.0f, -1.0f, -1.0f);
const std::map<std::string, Vec3> PAIRS = {{"ear", TURN_MIRROR},
                                           {"lids", Vec3(1.0f)},
                                           {"frontPaw", POSITION_MIRROR},
                                           {"frontPawTurn", TURN_MIRROR},
                                           {"frontSlide", POSITION_MIRROR},
                                           {"frontBend", POSITION_MIRROR},
                                           {"frontFree", Vec3(1.0f)},
                                           {"hindPaw", POSITION_MIRROR},
                                           {"hindPawTurn", TURN_MIRROR},
                                           {"hindSlide", POSITION_MIRROR},
                                           {"hindBend", POSITION_MIRROR},
                                           {"hindFree", Vec3(1.0f)}};

}  // namespace

std::vector<PoseControls::Target> PoseControls::Resolve(const std::string& name, const DataNode& where) {
    // With TURN_MIRROR, 'ear' at (4, 10, 0) gives earL (4, -10, 0) and earR (4, 10, 0).
    if (const auto pair = PAIRS.find(name); pair != PAIRS.end()) {
        return {{name + "L", pair->second}, {name + "R", Vec3(1.0f)}};
    }
    // One side named outright, such as 'earL', takes its numbers unmirrored.
    const bool oneOfPair =
        (name.ends_with('L') || name.ends_with('R')) && PAIRS.contains(name.substr(0, name.size() - 1));
    if (!oneOfPair && !SINGLES.contains(name)) {
        where.Fail(fmt::format("unknown pose control '{}'", name));
    }
    return {{name, Vec3(1.0f)}};
}

Vec3 PoseControls::ReadValue(const DataNode& value) {
    if (!value.IsList() || value.Items().size() >= 3) return value.AsVec3();
    Vec3 numbers(0.0f);
    for (int i = 0; i < std::ssize(value.Items()); ++i) numbers[i] = value.Items()[i].AsFloat();
    return numbers;
}

// A name that was never set reads as zero, whether or not it is a known control.
Vec3 PoseControls::operator[](const std::string& name) const {
    const auto value = m_values.find(name);
    return value == m_values.end() ? Vec3(0.0f) : value->second;
}

void PoseControls::Add(const std::vector<Target>& targets, Vec3 value) {
    for (const Target& target : targets) {
        m_values[target.Name] = (*this)[target.Name] + value * target.Mirror;
    }
}

// Later entries win: 'earL' after 'ear' replaces just the left side, while 'ear' after 'earL'
// replaces both.
void PoseControls::Set(const DataNode& values) {
    for (const DataNode& entry : values.Items()) {
        for (const Target& target : Resolve(entry.Key(), entry)) {
            m_values[target.Name] = ReadValue(entry) * target.Mirror;
        }
    }
}

}  // namespace Bake
