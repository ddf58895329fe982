#include <gtest/gtest.h>

#include "game/breeding/NameManager.h"
#include "support/BuildObject.h"
#include "support/EngineTest.h"

namespace {

class Names : public EngineTest {};

// A seven-unit prefix part and a six-unit postfix part, both always drawn, leave seven of the twenty for the name.
TEST_F(Names, ANameFitsBetweenItsPrefixAndPostfixAndWithoutOneTheyStandAlone) {
    struct Case {
        const char* names;
        std::string expected;
    };
    for (const auto& [names, expected] : std::vector<Case>{{"[Bartholomew, Pip]", "Little Pip Jones"},
                                                           {"[Seventy]", "Little Seventy Jones"},
                                                           {"[Bartholomew]", "Little  Jones"}}) {
        const auto manager = BuildObject(std::string(R"({components: [NameManager: {names: )") + names +
                                         R"(, prefixes: [Little], postfixes: [Jones], prefixChance: 100,
                                            postfixChance: 100}]})")
                                 ->GetComponent<NameManager>();
        ASSERT_TRUE(manager);
        manager->OnCustomNameEntered();
        for (int draw = 1; draw <= 3; ++draw) {
            EXPECT_EQ(manager->GenerateName(), expected) << names;
            EXPECT_EQ(manager->NumNamesGenereated(), draw);
        }
        EXPECT_FALSE(manager->CustomName());
        manager->Object().DestroyImmediate();
    }
}

// A typed name is checked as the server checks it, so that a name field never sends one that would be refused.
TEST(TypedNames, ANameKeepsWhatItShowsAndLosesItsDirectionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Tom  ", "Tom"},
        {"Tom\u200Ecat", "Tomcat"},
        {"\u0642\u0637\u0629\u200F", "\u0642\u0637\u0629"},
        {"e\u0301", "e\u0301"},
        {"\u0301\u0301", ""},
        {"\u200B\u0301", ""},
        {"\U0001BCA0", ""},
        {"\u20DD", ""},
        {"Tom\u202Etac", ""},
        {"\xFF", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(NameManager::Typed(typed), kept) << typed;
}

}  // namespace
