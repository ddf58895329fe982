#include "sheets/CatModels.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "game/model/cats/CatGenes.h"
#include "sheets/Sheets.h"

namespace Sheets {

CatVisuals VisualsOf(const Look& look) {
    CatGenes genes;
    genes.LoadPhotoData(Json::Object{
        {"p", look.pattern}, {"e", look.eyes}, {"b", look.body}, {"pc", look.primary}, {"sc", look.secondary}});
    CatVisuals visuals{.IsKitten = look.kitten};
    visuals.UpdateFrom(genes);
    return visuals;
}

void Dress(SceneObject& cat, const Look& look, const Pose& pose) {
    const auto material = cat.GetComponent<CatVisualsMaterial>();
    material->Initialise(VisualsOf(look));
    RunUntil([&] { return !material->IsLoading(); });

    const auto animator = cat.GetComponent<Animator>();
    animator->SetController(Assets::Load<AnimatorController>("cats/" + pose.controller));
    animator->Play(pose.state, 0, 0.0f);
    animator->Update(pose.seconds);
    material->ApplyKitten(true);
}

}  // namespace Sheets
