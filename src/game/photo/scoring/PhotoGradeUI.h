#pragma once

#include <map>
#include <optional>

#include "engine/assets/Assets.h"

class Sprite;

/// How each grade is shown wherever a grade appears: its picture, the inline picture that a text can hold, and the key
/// of its name. Grade 0 is the best; -1 a failed photo. It ships as "config/photo/PhotoGrades", and `PhotoManager`
/// holds it.
class PhotoGradeUI : public Asset {
public:
    /// The text lookups' answer for a grade that the list lacks.
    static constexpr std::string_view MissingString = "Missing_String";

    struct GradeUIData {
        static void Describe(Type<GradeUIData>& type);

        int GradeID = 0;
        std::shared_ptr<Sprite> UISprite;
        std::string InlineString;
        std::string LocalisationKey;
    };

    static void Describe(Type<PhotoGradeUI>& type);

    /// Null, with an error logged, for a grade that the list lacks.
    std::shared_ptr<Sprite> GetGradeSprite(int grade) const;
    std::string GetGradeInlineString(int grade) const;
    std::string GetGradeLocalisationKey(int grade) const;

    std::vector<GradeUIData> m_gradeData;

private:
    struct Lookups {
        std::map<int, std::shared_ptr<Sprite>> sprites;
        std::map<int, std::string> inlineTexts;
        std::map<int, std::string> keys;
    };
    const Lookups& Maps() const;

    mutable std::optional<Lookups> m_lookups;
};
