#pragma once

#include <memory>
#include <string>

class Json;

namespace Balancing {
struct SkillData;
}

/// One of a cat's skills, at the level that the cat has reached.
class CatSkillData {
public:
    /// For a cat that the server has not described yet. A level below 1 takes the row of level 1.
    CatSkillData(int skillLevel, std::string_view skillID);
    explicit CatSkillData(const Json& skill);

    int SkillLevel() const { return m_skillLevel; }
    /// Null when the table has no such skill.
    const std::shared_ptr<const Balancing::SkillData>& SkillData() const { return m_skillData; }
    std::string SkillID() const;

private:
    int m_skillLevel;
    std::shared_ptr<const Balancing::SkillData> m_skillData;
};
