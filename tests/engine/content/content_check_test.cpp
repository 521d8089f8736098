/*
 * Runs the content check over a few files and one rule of the tests' own. A misspelt field is
 * reported alone, without the rule's complaint, which comes once the files themselves are sound.
 */
#include "engine/content/content_check.h"

#include "engine/content/fields.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::AllOf, testing::ElementsAre, testing::HasSubstr;

struct Wick : Component {
  void Describe(Fields& fields) override { fields.Add("length", length); }
  float length = 0;
};

struct FrenchRule : ContentRule {
  // Claims the folder, so the array in texts/en.json is not taken for a broken template.
  bool Claims(std::string_view path) const override { return IsInFolder(path, "texts"); }
  std::vector<std::string> Check(Content& content) const override {
    if (content.Exists("texts/fr.json")) return {};
    return {"texts/fr.json: it is missing"};
  }
};

class ContentCheckTest : public EngineTest {
 protected:
  ContentCheckTest() {
    types().AddComponents<Wick>();
    types().Add<ContentRule, FrenchRule>();
    AddFile("texts/en.json", R"(["no template"])");
    AddFile("shaders/glow.glsl", "no JSON");
  }
};

TEST_F(ContentCheckTest, NamesTheFileObjectAndFieldOfAMisspeltField) {
  AddFile("things/lantern.json", R"({"children": {"Candle": {"components": {"Wick": {"lenght": 2}}}}})");
  EXPECT_THAT(CheckAllContent(content()),
              ElementsAre(AllOf(HasSubstr("things/lantern.json"), HasSubstr("Candle"), HasSubstr("lenght"))));
}

TEST_F(ContentCheckTest, RunsTheRulesOverSoundFiles) {
  AddFile("things/lantern.json", R"({"components": {"Wick": {"length": 2}}})");
  EXPECT_THAT(CheckAllContent(content()), ElementsAre("texts/fr.json: it is missing"));
  // Takes away the rule's one complaint, as Check looks for this file anew on each run.
  AddFile("texts/fr.json", "[]");
  EXPECT_THAT(CheckAllContent(content()), ElementsAre());
}

}  // namespace
}  // namespace Engine
