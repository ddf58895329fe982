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

}  // namespace
