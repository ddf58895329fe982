/*
 * Gives the sprite, inline text and localisation key that belong to a photo grade. The entries
 * come from the described "grades" data, and the first lookup of any kind indexes them all by
 * grade number. A failed lookup logs an error and returns a fallback.
 */
#include "game/photo/scoring/PhotoGradeUI.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "game/app/LogID.h"

VELMORA_TYPE(PhotoGradeUI)

void PhotoGradeUI::GradeUIData::Describe(Type<GradeUIData>& type) {
    type.Required("grade", &GradeUIData::GradeID)
        .Required("sprite", &GradeUIData::UISprite)
        .Required("inline", &GradeUIData::InlineString)
        .Required("key", &GradeUIData::LocalisationKey)
        .Names("text key");
}

void PhotoGradeUI::Describe(Type<PhotoGradeUI>& type) {
    type.Required("grades", &PhotoGradeUI::m_gradeData);
}

const PhotoGradeUI::Lookups& PhotoGradeUI::Maps() const {
    // Built once and then kept, so entries changed after the first lookup are not picked up here.
    if (!m_lookups) {
        m_lookups.emplace();
        for (const GradeUIData& grade : m_gradeData) {
            // If a grade is listed twice, its first entry wins in all three maps.
            m_lookups->sprites.emplace(grade.GradeID, grade.UISprite);
            m_lookups->inlineTexts.emplace(grade.GradeID, grade.InlineString);
            m_lookups->keys.emplace(grade.GradeID, grade.LocalisationKey);
        }
    }
    return *m_lookups;
}

std::shared_ptr<Sprite> PhotoGradeUI::GetGradeSprite(int grade) const {
    const auto found = Maps().sprites.find(grade);
    // An entry with a null sprite counts as missing too, so callers must be ready for null.
    if (found != Maps().sprites.end() && found->second) return found->second;
    Log::Error(LogID::PHOTO, "Grade {0} was missing a UIsprite", grade);
    return nullptr;
}

std::string PhotoGradeUI::GetGradeInlineString(int grade) const {
    const auto found = Maps().inlineTexts.find(grade);
    // Unlike a null sprite, an empty text counts as found and is returned without an error.
    if (found != Maps().inlineTexts.end()) return found->second;
    Log::Error(LogID::PHOTO, "Grade {0} was missing a Inline text", grade);
    return std::string(MissingString);
}

std::string PhotoGradeUI::GetGradeLocalisationKey(int grade) const {
    const auto found = Maps().keys.find(grade);
    if (found != Maps().keys.end()) return found->second;
    Log::Error(LogID::PHOTO, "Grade {0} was missing a localisation key", grade);
    return std::string(MissingString);
}
