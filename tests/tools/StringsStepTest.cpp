/*
 * Bakes small CSV tables of texts in a test folder and checks the merged result or the reported
 * mistakes. `Baked` pairs a fixed first file with the rows under test, so that a case can also
 * clash with a key from another file. Each call makes a fresh context, so errors don't carry over
 * between cases.
 */
#include "bake/text/StringsStep.h"
#include "lib/text/localisation/StringTableData.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StringsStep : public EngineTest {
protected:
    Bake::Context Baked(const std::string& rows) {
        Files::Write(m_folder / "assets/strings/a.csv", "key,english,french\n# Greetings\nhello,Hello,Bonjour\n");
        Files::Write(m_folder / "assets/strings/b.csv", "key,english,french\n" + rows);
        Bake::Context context(m_folder.GetPath(), m_folder / "out", m_folder / "cache");
        Bake::BakeStrings(context);
        // Names are checked only in tables that baked without errors, just as `Run` stops after a
        // phase that failed.
        if (context.Errors().empty()) Bake::CheckMarkupNames(context);
        return context;
    }
};

TEST_F(StringsStep, MergesTheFilesIntoOneTableForEachLanguage) {
    // Quotes keep the comma inside the cell, doubled quotes stand for one, and the backslash and n
    // become a line break. The carriage return must not end up in the text.
    const auto context = Baked("bye,Bye {0},\"\"\"Adieu\"\", {0}\\nÀ plus\"\r\n");

    EXPECT_THAT(context.Errors(), ElementsAre());
    EXPECT_TRUE(context.IsDeclared("text key", "bye"));
    const auto french = Ombrel::Localisation::Definitions::StringTableData::Decode(
        context.ReadOutput("BaseLocalisation/strings_french"));
    ASSERT_EQ(french.Strings.size(), 2u);
    EXPECT_EQ(french.Strings[0].Value, "Bonjour");
    EXPECT_EQ(french.Strings[1].Value, "\"Adieu\", {0}\nÀ plus");
}

TEST_F(StringsStep, NamesTheLineOfEachMistake) {
    const std::pair<std::string, std::string> cases[] = {
        {"bye,Bye,", "b.csv:2: the french text of 'bye' is missing"},
        {"hello,Hi,Salut", "b.csv:2: 'hello' is already given at assets/strings/a.csv:3"},
        {"bye,Bye,Adieu, l'ami", "too many cells"},
        {"bye,Bye {0},Adieu {1}", "other parameters"},
        {"bye,<b>Bye</b>,<b>Adieu", "broken markup"},
        {"bye,<img=Coin/><c=ink>Bye</c>,<img=Con/>", "b.csv:2: 'Con' is no inline image"},
        {"bye,Bye,\"Adieu", "b.csv:2: a quote is not closed"},
        {"bye,Bye!,Salut !", "b.csv:2: the french text of 'bye' has a plain space before"},
        {"bye,Half off,50 % de moins", "plain space before"},
    };
    // `ElementsAre` with one matcher demands exactly one error, so the valid `Coin` and `ink` must
    // pass in the row that refuses `Con`.
    for (const auto& [row, error] : cases) {
        EXPECT_THAT(Baked(row).Errors(), ElementsAre(HasSubstr(error)));
    }
    // No-break spaces pass, as do plain ones between words and inside guillemets.
    EXPECT_THAT(Baked("bye,Bye!,Salut\u00A0! À\u00A050\u00A0%\u00A0: « oui » ou non").Errors(), ElementsAre());
}

}  // namespace
