/*
 * Changes the real content in small ways and checks that `SaveRules` names the loss each change
 * would bring to a saved house. `Mistakes` mounts the packed content, lays the altered house and
 * any added files over it and returns all complaints as one text. Tests look for a part of that
 * text, and for its absence where the change is harmless.
 */
#include "game/flow/save_rules.h"

#include "app/register_types.h"
#include "engine/content/archive.h"
#include "engine/system/json.h"
#include "flow_test.h"

namespace Vozira {
namespace {

// `fields` goes in front of another field, so it is either empty or ends with a comma. Doubled
// braces stand for single ones in the result, and the bool is written as `true` or `false`, which
// JSON reads as such.
std::string Holder(std::string_view fields, bool canBeDestroyed = false) {
  return fmt::format(R"({{"components": {{"InteractableObjectHolder": {{{} "_interactableObject":
    {{"type": "CustomInteractable", "_canBeDestroyed": {}}}}}}}}})",
                     fields, canBeDestroyed);
}

using Files = std::vector<std::pair<std::string, std::string>>;

/// The mistakes in the real content, once `children` have joined the house and `files` have been added.
std::string Mistakes(const std::string& children, const Files& files) {
  // Declared first, so it is destroyed last, after everything in this function that may lean on
  // it.
  const Runtime runtime;
  Content& content = Use<Content>();
  RegisterTypes(content.types());
  MountPackedContent(content, HeadlessPlatform().contentFolder());

  // The house is read before this source is mounted, so `children` join the packed house. Mounted
  // on top of it afterwards, the altered copy is the one that the rules read.
  const auto added = std::make_shared<MemorySource>();
  Json house = ParseJson(*content.Read("scenes/House.json"), JsonComments::Allow);
  house["children"].update(ParseJson("{" + children + "}"));
  added->Add("scenes/House.json", WriteJson(house));
  for (const auto& [file, text] : files) added->Add(file, text);
  content.Mount(added);
  return JoinText(SaveRules().Check(content));
}

// A single added file is the common case. Without a file name nothing is added, and `text` is
// ignored.
std::string Mistakes(const std::string& children, std::string file = "", std::string text = "") {
  return file.empty() ? Mistakes(children, Files{}) : Mistakes(children, Files{{std::move(file), std::move(text)}});
}

TEST(SaveRules, NameWhatWouldCostAChildAnObject) {
  using testing::HasSubstr;
  const std::string id = R"("_sceneObjectId": "x",)";
  const std::string room = "resources/default_house/more.json";
  // The whole text is compared here, not a part. The packed house must therefore be free of
  // complaints as well, or the cases below could find theirs without any change.
  EXPECT_EQ(Mistakes(R"("A": )" + Holder(id), room, R"({"things": [{"scene": "x"}]})"), "");

  EXPECT_THAT(Mistakes(R"("A": )" + Holder("")), HasSubstr("`House/A` needs a `_sceneObjectId`"));
  // Both holders carry the id `x`, and a save could not tell which of them a record belongs to.
  EXPECT_THAT(Mistakes(R"("A": )" + Holder(id) + R"(, "B": )" + Holder(id)), HasSubstr("have the same id, `x`"));
  EXPECT_THAT(Mistakes(R"("A": )" + Holder(id, true)), HasSubstr("`House/A` can be destroyed"));
  EXPECT_THAT(Mistakes("", "scenes/Shed.json", R"({"extends": "scenes/House"})"),
              HasSubstr("a second would overwrite"));
  EXPECT_THAT(Mistakes("", "ui/toy.json", Holder("")), HasSubstr("ui/toy.json: what can be spawned must lie in one"));
  // The reverse of the first case: the default house lists `x`, but no object was added that bears
  // it.
  EXPECT_THAT(Mistakes("", room, R"({"things": [{"scene": "x"}]})"), HasSubstr("no object with the id `x`"));
  EXPECT_THAT(Mistakes("", room, R"({"tray": {"Toys": ["things/gone"]}})"), HasSubstr("`things/gone.json` is nothing"));
  EXPECT_THAT(Mistakes(R"("A": )" + Holder(id), room, R"({"things": [{"scene": "x"}, {"scene": "x"}]})"),
              HasSubstr("`x` is in the default house twice"));
}

// What nothing makes again outlasts the bin; what a gift box gave once, or what a thing that may itself go makes, is
// not made again.
TEST(SaveRules, KeepWhatNothingMakesAgain) {
  // The key is laid out once in the default house and may be destroyed. Whether it counts as lost
  // then depends only on `things/maker.json`, which each case below fills differently.
  const std::string room = "resources/default_house/more.json";
  const std::string laidOut = R"({"things": [{"thing": "things/bedroom/spare_key", "at": [0, 0]}]})";
  const std::string key = R"({"extends": "things/bedroom/key", "components": {"InteractableObjectHolder":
    {"_interactableObject": {"_canBeDestroyed": true}}}})";
  /// A maker of the key: furniture with an id, or a thing without one.
  const auto maker = [](std::string_view holder, std::string_view object) {
    // `holder` is empty or ends with a comma, while `object` must not, as the template puts one
    // after it.
    return fmt::format(R"({{"components": {{"InteractableObjectHolder": {{{} "_interactableObject": {{{},
      "_objectsToSpawn": ["things/bedroom/spare_key"]}}}}}}}})",
                       holder, object);
  };
  const std::string dispenser = R"("type": "ObjectSpawner", "_spawnerBehaviour": {"type": "ClickAndDrag",
    "_objectsToSpawn": ["things/bedroom/spare_key"]})";
  const std::string furniture = R"("_sceneObjectId": "x",)";
  const auto mistakesWith = [&](const std::string& text) {
    return Mistakes("", {{room, laidOut}, {"things/bedroom/spare_key.json", key}, {"things/maker.json", text}});
  };
  // Cases look for this text alone, so other complaints about the made-up maker do not disturb
  // them.
  const std::string gone = "things/bedroom/spare_key.json: nothing makes it again";

  EXPECT_THAT(mistakesWith("{}"), testing::HasSubstr(gone));
  EXPECT_THAT(mistakesWith(maker(furniture, dispenser)), testing::Not(testing::HasSubstr(gone)));
  // Same furniture and same list of things to spawn as in the line before. Only the type differs,
  // and this one does not count as making the key again.
  EXPECT_THAT(mistakesWith(maker(furniture, R"("type": "PremiumItemSpawner")")), testing::HasSubstr(gone));
  EXPECT_THAT(mistakesWith(maker("", dispenser + R"(, "_canBeDestroyed": true)")), testing::HasSubstr(gone));
  // A thing without an id will do as a maker too, as long as it cannot be destroyed. Leaving
  // `_canBeDestroyed` out counts as that.
  EXPECT_THAT(mistakesWith(maker("", dispenser)), testing::Not(testing::HasSubstr(gone)));
  // Everything of the house is kept, or made again.
  EXPECT_THAT(Mistakes(""), testing::Not(testing::HasSubstr("nothing makes it again")));
}

}  // namespace
}  // namespace Vozira
