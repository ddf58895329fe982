#pragma once

#include "driver/Driver.h"
#include "game/balancing/BalancingManager.h"
#include "game/model/VOSKUser.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/BakedBalancing.h"
#include "support/OnlineTest.h"

/// The whole game at rest on the home screen, with its requests to the real game server passing through `m_gameServer`.
class PlayerScreensTest : public OnlineTest {
protected:
    void SetUp() override {
        Drive::Options options;
        options.launch.connection = WriteConnectionFile();
        m_driver.emplace(options);
        Play("wait-view SanctuaryScreen");
    }

    void Play(std::string_view script) { m_driver->RunScript(script); }

    template <class Params, class... Args>
    void Open(const std::string& trigger, std::string_view view, Args&&... arguments) {
        FlowManager::Instance()->Trigger(trigger, std::make_shared<Params>(std::forward<Args>(arguments)...));
        Play(fmt::format("wait-view {}\nwait 0.4", view));
    }

    /// The driver checks each picture for missing and spilling texts.
    void ShootInEveryLanguage(std::string_view name) {
        for (const char* language : {"french", "arabic", "english"}) {
            Play(fmt::format("language {1}\nwait 0.3\nshot {0}-{1}.png", name, language));
        }
    }

    /// Only on the client, and until it restarts.
    static void SetTable(std::string_view name, std::string_view rows) {
        Json tables = BakedBalancing::Messages()["balancing_data"];
        tables[name] = Json::Parse(rows);
        ASSERT_TRUE(BalancingManager::Instance()->LoadBalancingData(tables));
    }

    static int Balance(CurrencyType currency) { return VOSKUser::Current()->Wallet()->Get(currency); }

    std::optional<Drive::Driver> m_driver;
};
