#include "engine/assets/Assets.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "sheets/CatModels.h"
#include "sheets/Sheets.h"

namespace {

constexpr int Styles = 4;
constexpr int SpotsInARoom = 6;
constexpr float PhotoFieldOfView = 34;

const std::string LivingRoom = "rooms/LivingRoom", Bedroom = "rooms/Bedroom";

const Sheets::Look Household[] = {{5, 303, 406, 101},     {2, 302, 402, 102},      {6, 301, 403, 105, 201, true},
                                  {11, 303, 403, 108},    {8, 304, 404, 105, 203}, {3, 307, 403, 103, 202},
                                  {1, 304, 402, 108, 204}};
const char* const Idles[] = {"Sit", "Loaf", "Sit", "Sit", "CurledSleeping"};

/// A room, furnished in one style. A spot's props have consecutive ids, and style 0 is the one that it starts with.
class Set {
public:
    Set(const std::string& room, int style) : m_room(Assets::LoadPrefab(room)->Clone()) {
        const auto props = Assets::Load<Data::PropDatabaseList>("config/Props");
        for (const auto& spot : Spots()) {
            const auto space = spot->GetComponent<SanctuaryPropSpace>();
            space->SetEnabled(false);  // It would look for a player and the tables.
            const auto prop = props->GetPropByID(space->PlaceholderPropID() + style);
            Assets::LoadPrefab(prop->Template.AssetName())->Clone(spot);
        }
        Sheets::RunSeconds(1);
    }
    ~Set() { m_room->DestroyImmediate(); }

    std::vector<Handle<SceneObject>> Spots() const { return m_room->Find("Spots")->Children(); }
    Handle<SceneObject> Find(std::string_view path) const { return m_room->Find(path); }

    /// Puts a cat on the first few seats under an object.
    void SeatCats(const SceneObject& parent, size_t most) {
        auto seats = parent.GetComponentsInChildren<CatSpawnPoint>();
        seats.resize(std::min(seats.size(), most));
        for (const auto& seat : seats) {
            const auto cat = Assets::LoadPrefab("cats/CatModel")->Clone(&seat->Object());
            Sheets::Dress(*cat, Household[m_cats % std::size(Household)], {.state = Idles[m_cats % std::size(Idles)]});
            ++m_cats;
        }
    }

private:
    Handle<SceneObject> m_room;
    size_t m_cats = 0;
};

class Photographer {
public:
    explicit Photographer(PixelSize cell)
        : m_target(std::make_shared<RenderTarget>(cell, RenderTargetOptions{.samples = 4})) {}

    void Shoot(Vec3 position, Quat rotation, float fieldOfView) {
        m_camera->Object().SetPosition(position);
        m_camera->Object().SetRotation(rotation);
        m_camera->SetFieldOfView(fieldOfView);
        m_camera->SetTarget(m_target);
        m_camera->Render();
        m_cells.push_back(m_target->ReadPixels());
    }

    Image Sheet(int columns) const { return Sheets::Grid(m_cells, columns); }

private:
    Handle<Camera> m_camera = Assets::LoadPrefab("sheets/RoomStudio")->Clone()->GetComponentInChildren<Camera>();
    std::shared_ptr<RenderTarget> m_target;
    std::vector<Image> m_cells;
};

/// The home view of a room in each style.
Image DrawRoom(const std::string& room) {
    Photographer photographer({1000, 462});
    for (int style = 0; style < Styles; ++style) {
        Set set(room, style);
        set.SeatCats(*set.Find("Seats"), 3);
        for (const auto& spot : set.Spots()) set.SeatCats(*spot, 1);
        const auto view = set.Find("Cameras/Default");
        photographer.Shoot(view->Position(), view->Rotation(), view->GetComponent<VirtualCamera>()->FieldOfView());
    }
    return photographer.Sheet(2);
}

/// What each photo spot sees, with every floor seat taken.
Image DrawPhotoSpots() {
    Photographer photographer({660, 440});
    for (const std::string& room : {LivingRoom, Bedroom}) {
        Set set(room, 0);
        set.SeatCats(*set.Find("Seats"), std::numeric_limits<size_t>::max());
        for (const auto& spot : set.Find("PhotoSpots")->Children()) {
            photographer.Shoot(spot->Position(), spot->Rotation(), PhotoFieldOfView);
        }
    }
    return photographer.Sheet(3);
}

/// Without the shadows that it carries.
Bounds SolidBounds(const MeshRenderer& renderer) {
    const Mesh& mesh = *renderer.GetMesh();
    Bounds bounds;
    for (size_t slot = 0; slot < renderer.Materials().size(); ++slot) {
        if (renderer.Materials()[slot]->IsTransparent()) continue;
        const auto [first, count] = mesh.Submesh(static_cast<int>(slot));
        for (const auto index : std::span(mesh.Indices()).subspan(first, count))
            bounds.Include(mesh.Vertices()[index].position);
    }
    return bounds.Transformed(renderer.Object().WorldMatrix());
}

/// Each prop by itself in its spot: a row for each style.
Image DrawProps(const std::string& room) {
    constexpr float FieldOfView = 22, Margin = 1.25f;
    Photographer photographer({330, 300});
    for (int style = 0; style < Styles; ++style) {
        const Set set(room, style);
        for (const auto& spot : set.Spots()) {
            for (const auto& other : set.Spots()) other->SetActive(other == spot);
            const Bounds bounds = SolidBounds(*spot->GetComponentInChildren<MeshRenderer>());
            const Vec3 size = bounds.Size();
            const Quat rotation = Maths::FromEuler({size.y < 1 ? 30 : 14, 0, 0});
            const float distance = std::max(size.x, size.y) * Margin / glm::radians(FieldOfView) + size.z / 4;
            photographer.Shoot(bounds.Centre() - rotation * Maths::Forward * distance, rotation, FieldOfView);
        }
    }
    return photographer.Sheet(SpotsInARoom);
}

const Sheets::Sheet s_livingRoom("room-living", [] { return DrawRoom(LivingRoom); });
const Sheets::Sheet s_bedroom("room-bedroom", [] { return DrawRoom(Bedroom); });
const Sheets::Sheet s_photoSpots("room-photo-spots", DrawPhotoSpots);
const Sheets::Sheet s_livingProps("props-living", [] { return DrawProps(LivingRoom); });
const Sheets::Sheet s_bedroomProps("props-bedroom", [] { return DrawProps(Bedroom); });

}  // namespace
