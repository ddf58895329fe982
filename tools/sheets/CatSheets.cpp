#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/VisualsDatabase.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "sheets/CatModels.h"
#include "sheets/Sheets.h"

namespace {

using Sheets::Look;
using Sheets::Pose;
using Sheets::VisualsOf;

/// Each pattern in the colours that it is known by.
const Look Patterns[] = {{1, 301, 401, 101},  {2, 302, 402, 102},  {3, 307, 403, 103},  {4, 305, 402, 104},
                         {5, 303, 406, 101},  {6, 301, 403, 106},  {7, 308, 404, 104},  {8, 304, 404, 105},
                         {9, 306, 403, 102},  {10, 302, 407, 103}, {11, 303, 403, 108}, {12, 309, 406, 105},
                         {13, 305, 404, 101}, {14, 310, 404, 101}, {15, 306, 409, 105}, {16, 306, 412, 107}};

const Look Breeds[] = {{5, 303, 406, 101, 201}, {3, 307, 403, 103, 202}, {8, 304, 404, 105, 203},
                       {1, 304, 402, 108, 204}, {2, 302, 402, 102, 205}, {13, 305, 404, 104, 206}};

const char* const Idles[] = {"Sit",      "Loaf",  "SprawledOnBelly", "LyingOnBack", "CurledSleeping",
                             "Cleaning", "Stand", "LyingUpOnSide"};

class Studio {
public:
    explicit Studio(PixelSize cell)
        : m_target(std::make_shared<RenderTarget>(cell, RenderTargetOptions{.samples = 4})) {}

    void Shoot(const Look& look, const Pose& pose = {}) {
        const auto cat = m_studio->Find("Cat");
        Sheets::Dress(*cat, look, pose);
        cat->SetLocalScale(Vec3(pose.scale));
        cat->SetLocalEulerAngles({0, 180 + pose.turn, 0});

        const auto camera = m_studio->GetComponentInChildren<Camera>();
        camera->SetTarget(m_target);
        camera->Render();
        m_cells.push_back(m_target->ReadPixels());
    }

    Image Sheet(int columns) const { return Sheets::Grid(m_cells, columns); }

private:
    Handle<SceneObject> m_studio = Assets::LoadPrefab("sheets/CatStudio")->Clone();
    std::shared_ptr<RenderTarget> m_target;
    std::vector<Image> m_cells;
};

Image DrawPatterns() {
    Studio studio({300, 320});
    for (const Look& look : Patterns) studio.Shoot(look, {.turn = -24});
    for (const int pattern : {6, 14}) studio.Shoot(Patterns[pattern - 1], {.state = "Stand", .turn = 20});
    return studio.Sheet(6);
}

Image DrawBodies() {
    Studio studio({300, 320});
    for (const bool kitten : {false, true}) {
        for (Look look : Breeds) {
            look.kitten = kitten;
            studio.Shoot(look);
        }
    }
    for (const Look& look : Breeds) studio.Shoot(look, {.state = "Stand", .turn = 20});
    return studio.Sheet(6);
}

/// Every pose from the front, and below it from the side.
Image DrawPoses() {
    std::vector<Pose> poses;
    for (const char* idle : Idles) poses.push_back({.state = idle});
    for (const char* idle : {"Kneading", "Lounging", "Perching", "Batting", "Begging", "Pouncing", "Dozing"})
        poses.push_back({"Furniture", idle});
    poses.push_back({.controller = "Dangle", .state = "Dangle", .scale = 0.8f});

    Studio studio({250, 250});
    for (size_t first = 0; first < poses.size(); first += 8) {
        for (const float turn : {0.0f, -70.0f}) {
            for (Pose pose : std::span(poses).subspan(first, 8)) {
                pose.turn = turn;
                studio.Shoot({}, pose);
            }
        }
    }
    return studio.Sheet(8);
}

/// A row for each personality, in the middle of its own gestures, on a different breed each.
Image DrawPersonalities() {
    Studio studio({220, 220});
    const Look* look = Breeds;
    for (const char* personality : {"Playful", "Gentle", "Curious", "Sleepy", "Proud"}) {
        ++look;
        float seconds = 0.1f;
        for (const char* idle : Idles) {
            studio.Shoot(*look, {personality, std::string(idle) + "_Personality", seconds, 0});
            seconds += 0.9f;
        }
    }
    return studio.Sheet(8);
}

/// Every colour, eye and body gene at the size of a list's portrait, then every kind of portrait.
Image DrawPortraits() {
    Assets::LoadPrefab("cats/CatSystems")->Clone();
    Scenes::Load("PortraitScreen");
    std::vector<Image> cells;
    const auto shoot = [&](const Look& look, PortraitTypes type) {
        const auto portrait =
            CatPortraitManager::Instance()->GetPortraitTexture(VisualsOf(look), type, PortraitSizes::Size160);
        Sheets::RunUntil([&] { return portrait->Ready; });
        cells.push_back(portrait->Texture->ReadPixels());
    };

    const CatVisualsDatabase& database = VisualsDatabase::Instance()->GetCatVisualsDatabase();
    for (const CatColourData& colour : database.PrimaryColours())
        shoot({1, colour.ColourID, 401}, PortraitTypes::SmallFull);
    for (const CatColourData& colour : database.SecondaryColours())
        shoot({5, 301, colour.ColourID}, PortraitTypes::SmallFull);
    for (const CatColourData& colour : database.EyeColours())
        shoot({3, 302, 403, colour.ColourID}, PortraitTypes::CatFace);
    for (const Look& look : Patterns) shoot(look, PortraitTypes::CatFace);
    for (const PortraitTypes type : {PortraitTypes::CatFace, PortraitTypes::KittenCatFace}) {
        for (Look look : Breeds) {
            look.kitten = type == PortraitTypes::KittenCatFace;
            shoot(look, type);
        }
    }
    for (const PortraitTypes type : EnumValues<PortraitTypes>()) shoot(Breeds[5], type);
    shoot({.body = 206, .kitten = true}, PortraitTypes::SmallFull);
    return Sheets::Grid(cells, 12);
}

const Sheets::Sheet sheets[] = {{"cat-patterns", DrawPatterns},
                                {"cat-bodies", DrawBodies},
                                {"cat-poses", DrawPoses},
                                {"cat-personalities", DrawPersonalities},
                                {"cat-portraits", DrawPortraits}};

}  // namespace
