#pragma once

#include "game/model/cats/CatData.h"
#include "support/GraphicsTest.h"

/// The game's balancing tables and cat systems, for tests that need real cats.
class CatTest : public GraphicsTest {
public:
    /// A ginger tabby as the server would describe it. `changes` replace its keys, and `genes` its genes.
    static Json CatMessage(const Json::Object& changes = {}, const Json::Object& genes = {});
    static std::shared_ptr<CatData> MakeCat(const Json::Object& changes = {}, const Json::Object& genes = {});

protected:
    CatTest();
};
