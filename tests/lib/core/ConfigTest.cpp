/*
 * Checks how configs are stored and found by class, first in a ConfigManager and then in a
 * ProjectConfig. The manager tests fill a local registry through SetConfig and read it back by
 * type, comparing shared pointers, so identity counts and not content. Three empty asset types
 * supply the cases: a base class, a class derived from it and one unrelated to both.
 */
#include "lib/core/config/ConfigManager.h"
#include "lib/core/config/ProjectConfig.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core;

struct Connection : Asset {};
struct TestConnection : Connection {};
struct Styles : Asset {};

using Configs = EngineTest;

TEST_F(Configs, AreFoundByClassInTheOrderTheyWereListed) {
    ConfigManager registry;
    const auto connection = std::make_shared<Connection>();
    const auto test = std::make_shared<TestConnection>();
    registry.SetConfig(connection);
    registry.SetConfig(test);
    EXPECT_EQ(registry.GetConfig<Connection>(), connection);
    EXPECT_EQ(registry.GetConfig<TestConnection>(), test);
    EXPECT_EQ(registry.GetConfig<Styles>(), nullptr);
}

TEST_F(Configs, ASetConfigTakesThePlaceOfEveryEntryOfExactlyItsClass) {
    ConfigManager registry;
    const auto test = std::make_shared<TestConnection>();
    registry.SetConfig(std::make_shared<Connection>());
    registry.SetConfig(test);
    const auto replacement = std::make_shared<Connection>();
    // The list goes from (Connection, test) to (test, replacement): the old base entry is removed
    // and the new one goes to the end, so a lookup by the base class now meets the derived config
    // first.
    registry.SetConfig(replacement);
    EXPECT_EQ(registry.GetConfig<Connection>(), test);
    EXPECT_EQ(registry.GetConfig<TestConnection>(), test);
    registry.Clear();
    EXPECT_EQ(registry.GetConfig<Connection>(), nullptr);
}

TEST_F(Configs, SettingNoneKeepsEveryConfig) {
    ConfigManager registry;
    const auto connection = std::make_shared<Connection>();
    registry.SetConfig(connection);
    registry.SetConfig(nullptr);
    registry.SetConfig(nullptr);
    EXPECT_EQ(registry.GetConfig<Connection>(), connection);
    // Setting and finding another class shows that the nulls left nothing behind that a later
    // lookup would trip over.
    const auto styles = std::make_shared<Styles>();
    registry.SetConfig(styles);
    EXPECT_EQ(registry.GetConfig<Styles>(), styles);
    EXPECT_EQ(registry.GetConfig<Connection>(), connection);
}

TEST_F(Configs, TheProjectMatchesAnExactClassOnlyWhenAskedByType) {
    ProjectConfig project;
    const auto test = std::make_shared<TestConnection>();
    // The null entry stands first, so each lookup below has to step over it before it reaches
    // test.
    project.configs = {nullptr, test};
    EXPECT_EQ(project.GetConfig<Connection>(), test);
    // The type_info lookup compares the exact class, while the template lookup above also accepts
    // a derived one.
    EXPECT_EQ(project.GetConfig(typeid(Connection)), nullptr);
    EXPECT_EQ(project.GetConfig(typeid(TestConnection)), test);
}

}  // namespace
