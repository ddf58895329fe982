/*
 * Gives the balancing tests a base fixture that puts rows into the tables in use and reads one
 * field out of a list of rows.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "game/balancing/BalancingData.h"
#include "support/EngineTest.h"

class BalancingTest : public EngineTest {
protected:
    /// Gives one of the game's tables these rows, written as JSON.
    template <class Table>
    static const Table& Load(std::string_view rows) {
        const Table& table = BalancingData::InUse().Get<Table>();
        BalancingData::InUse().Load(Json::Object{{std::string(table.SQLTableName()), Json::Parse(rows)}});
        return table;
    }

    template <class Rows, class Field>
    static auto Column(const Rows& rows, Field field) {
        // The element type follows from the field, without reference or const. The row inside
        // decltype is not evaluated, so an empty list is fine.
        std::vector<std::remove_cvref_t<std::invoke_result_t<Field, decltype(*rows.front())>>> values;
        for (const auto& row : rows) values.push_back(std::invoke(field, *row));
        return values;
    }
};
