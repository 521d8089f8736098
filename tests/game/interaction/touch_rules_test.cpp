#include "game/interaction/touch_rules.h"

#include "engine/ui/register.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

using TouchRulesTest = GameTest;

/// A collider that a tap reaches must belong to an object, in a scene and in a thing alike; one that content leaves
/// off, or that lies on a canvas, or in a part that only objects use, is no mistake of its own.
TEST_F(TouchRulesTest, NameEveryColliderThatBelongsToNoObject) {
  RegisterUi(types());
  const std::string box = R"({"components": {"BoxCollider": {}}})";
  const std::string forwarded = R"({"components": {"BoxCollider": {}, "TriggerForwarder": {}}})";
  const std::string shapeOnly = R"({"components": {"BoxCollider": {"enabled": false}}})";
  AddFile("scenes/Room.json", fmt::format(R"({{"children": {{
    "Sofa": {},
    "Corner": {{"children": {{"TouchArea": {}, "Shape": {}}}}},
    "Lamp": {},
    "Screen": {{"components": {{"Canvas": {{"mode": "World"}}, "RectTransform": {{}}}}, "children": {{"Area": {}}}}}
  }}}})",
                                          Thing("{}", R"({"children": {"TouchArea": )" + forwarded + "}}"), box,
                                          shapeOnly, forwarded, box));
  AddFile("things/cup.json", Thing("{}", R"({"children": {"Handle": )" + box + "}}"));
  AddFile("things/part.json", box);
  AddFile("things/base.json", R"({"abstract": true, "children": {"Handle": )" + box + "}}");

  EXPECT_THAT(TouchRules().Check(content()),
              testing::UnorderedElementsAre(AllOf(StartsWith("scenes/Room.json"), HasSubstr("Corner/TouchArea`"),
                                                  HasSubstr("belongs to no object")),
                                            AllOf(StartsWith("scenes/Room.json"), HasSubstr("Lamp`")),
                                            AllOf(StartsWith("things/cup.json"), HasSubstr("Handle`"))));
}

}  // namespace
}  // namespace Vozira
