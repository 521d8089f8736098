/*
 * Loads templates and assets from JSON into types made up for the purpose and checks the objects
 * that come out. Several tests start from toy.json, which the fixture writes: they instantiate it,
 * extend it or clone it, and look at where its references point. Toy gathers fields of many kinds,
 * and its OnCreate records what was already in place when the hook ran. Mistakes are checked by
 * the messages they give and, at the end, by a failed instantiation.
 */
#include <gmock/gmock.h>

#include "engine/content/fields.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

enum class Mood { Calm, Merry = 4 };

struct Flavour : Asset {
  void Describe(Fields& fields) override {
    fields.Add("sugar", sugar);
    fields.Add("salt", salt);
    fields.Add("next", next);
  }

  int sugar = 0;
  int salt = 0;
  AssetRef<Flavour> next;
};

struct Score : Asset {
  // Makes a fresh Score for the next scene, where a Flavour is shared across scenes.
  static constexpr bool kPerScene = true;
};

struct Trick {
  virtual ~Trick() = default;
  virtual void Describe(Fields&) = 0;
};

struct Spin : Trick, ICustomValidation {
  void Describe(Fields& fields) override {
    fields.Add("turns", turns).NonZero();
    fields.Add("target", target);
  }

  std::vector<CustomError> Validate() const override {
    // A missing target is fine, and has to be ruled out before its entity's name is read.
    if (!target || target->entity().name() != "Wall") return {};
    return {Prefix(CustomErrorWithRef("Walls do not spin.", target->entity()), "Spin")};
  }

  int turns = 1;
  Handle<Transform> target;
};

struct Hop : Trick {
  void Describe(Fields&) override {}
};

struct Toy : Component {
  void Describe(Fields& fields) override {
    fields.Add("color", color);
    fields.Add("mood", mood);
    fields.Add("size", size);
    fields.Add("buddy", buddy);
    fields.Add("flavour", flavour);
    fields.Add("score", score);
    fields.Add("tricks", tricks);
    fields.Add("spin", spin);
  }

  void OnCreate() override {
    // With a buddy lower in the tree, this is right only if that buddy was filled in before the
    // first hook ran.
    buddysMoodAtCreation = buddy ? buddy->mood : mood;
    positionAtCreation = transform().position();
  }

  Color color;
  Mood mood = Mood::Calm;
  // Not empty from the start, so None after loading must come from the content.
  Option<int> size = 5;
  Handle<Toy> buddy;
  AssetRef<Flavour> flavour;
  AssetRef<Score> score;
  std::vector<std::unique_ptr<Trick>> tricks;
  Spin spin;
  Mood buddysMoodAtCreation = Mood::Calm;
  Vector3 positionAtCreation;
};

struct Needy : Component {
  void Describe(Fields& fields) override { fields.Add("_pivot", pivot).Required(); }
  Handle<Entity> pivot;
};

class ContentTest : public EngineTest {
 protected:
  ContentTest() {
    types().AddComponents<Toy, Needy>();
    types().AddAssets<Flavour, Score>();
    types().Add<Trick, Spin, Hop>();
    // `Arm/Hand#2` is the second Toy on Hand, and `/` the root of this template. Tests rely on
    // these paths, and on Hop coming before Spin.
    AddFile("toy.json", R"({
      // The base of all toys.
      "scale": 2,
      "components": {"Toy": {"color": "#ff000080", "buddy": "Arm/Hand#2", "tricks": {"Hop": {}, "Spin": {"turns": 2}}}},
      "children": {
        "Arm": {"children": {"Hand": {"components": {"Toy": {"buddy": "/"}, "Toy#2": {"mood": "Merry"}}}}},
        "Tail": {}}})");
  }

  Toy& BuildToy(const std::string& fields) {
    // Takes a whole JSON object, braces included.
    return Build(R"({"components": {"Toy": )" + fields + "}}").RequireComponent<Toy>();
  }
};

TEST_F(ContentTest, EachInstanceRefersToItselfAndIsWholeAndInPlaceBeforeItsFirstHook) {
  // The first toy is there to be confused with: references of the second must stay inside the
  // second.
  Instantiate("toy");
  Entity& entity = Instantiate("toy.json", {.position = Vector3(1, 2, 3)});
  const Toy& toy = entity.RequireComponent<Toy>();
  EXPECT_EQ(toy.buddy, entity.Find("Arm/Hand")->GetComponents<Toy>()[1]);
  EXPECT_EQ(entity.Find("Arm/Hand")->RequireComponent<Toy>().buddy, &toy);
  EXPECT_EQ(toy.buddysMoodAtCreation, Mood::Merry);
  EXPECT_EQ(toy.positionAtCreation, Vector3(1, 2, 3));
  // The alpha byte 80 is hexadecimal, 128 of 255.
  EXPECT_EQ(toy.color, Color(1, 0, 0, 128 / 255.f));
  EXPECT_EQ(entity.transform().localScale(), Vector3(2, 2, 1));
}

TEST_F(ContentTest, ATemplateChangesAddsAndRemovesPartsOfTheOneItExtends) {
  const Entity& room = Build(R"({"children": {"Plain": "toy", "Top": {
    "extends": "toy",
    "components": {"Toy": {"tricks": {"Hop": null, "Spin": {"target": "Plain"}, "Hop#again": {}}}},
    "children": {"Tail": null}}}})");
  const Entity& top = *room.Find("Top");
  const Toy& toy = top.RequireComponent<Toy>();
  // Null took Hop out, `Hop#again` put a new one in after Spin, and Spin kept its 2 turns while
  // gaining a target.
  ASSERT_EQ(toy.tricks.size(), 2);
  const auto& spin = dynamic_cast<Spin&>(*toy.tricks[0]);
  EXPECT_EQ(spin.turns, 2);
  EXPECT_EQ(spin.target, &room.Find("Plain")->transform());
  EXPECT_EQ(top.Find("Tail"), nullptr);
  // `/` in the extended template means the root of that part, Top, and not the room.
  EXPECT_EQ(top.Find("Arm/Hand")->RequireComponent<Toy>().buddy, &toy);
}

TEST_F(ContentTest, AnOptionalFieldHasAShortAndALongForm) {
  // `_isSome` decides: the 3 beside a false one is dropped, the 0 beside a true one kept.
  const std::pair<std::string, Option<int>> cases[] = {
      {"0", 0}, {"null", None}, {R"({"_isSome": false, "_value": 3})", None}, {R"({"_isSome": true, "_value": 0})", 0}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(BuildToy(R"({"size": )" + text + "}").size, expected) << text;
}

TEST_F(ContentTest, AssetsAreSharedUnlessTheyBelongToAScene) {
  AddFile("flavours.json", R"({"type": "Flavour", "salt": 1, "assets": {"Sweet": {"sugar": 9}}})");
  AddFile("score.json", R"({"type": "Score"})");
  const std::string fields = R"({"flavour": "flavours#Sweet", "score": "score"})";
  const Toy& first = BuildToy(fields);
  EXPECT_EQ(first.flavour->name(), "Sweet");
  // Sweet has its own sugar, 9, and takes salt, 1, from the asset around it.
  EXPECT_EQ(first.flavour->sugar + first.flavour->salt, 10);
  EXPECT_EQ(BuildToy(fields).score, first.score);

  LoadScene("toy");
  const Toy& elsewhere = BuildToy(fields);
  EXPECT_EQ(elsewhere.flavour, first.flavour);
  EXPECT_NE(elsewhere.score, first.score);
  // A missing asset is an empty reference, but one of another type is an error.
  EXPECT_FALSE(content().Load<Flavour>("nothing"));
  EXPECT_THROW(content().Load<Score>("flavours#Sweet"), ContentError);
}

TEST_F(ContentTest, ACloneRebindsInnerReferencesAndKeepsOuterOnes) {
  Entity& list = Build(R"({"children": {"Lamp": {}, "Row": {
    "extends": "toy", "active": false, "components": {"Toy": {"spin": {"target": "Lamp"}}}}}})");
  Entity& shelf = Entity::Create("shelf");
  const Entity& copy = Clone(*list.Find("Row"), {.parent = &shelf, .active = true});
  const Toy& toy = copy.RequireComponent<Toy>();
  EXPECT_TRUE(toy.buddy->entity().IsWithin(copy) && toy.isActiveAndEnabled());
  // Lamp lies outside the cloned Row, so the copy shares it; buddy lies within and was rebound.
  EXPECT_EQ(toy.spin.target, &list.Find("Lamp")->transform());
  EXPECT_EQ(list.childCount(), 2);
}

TEST_F(ContentTest, AFieldCanBeFoundByName) {
  Toy& toy = BuildToy("{}");
  EXPECT_EQ(Fields::Find(toy, "spin.turns").As<int>(), &toy.spin.turns);
  // The field is there but is no float, so As gives null instead of a pointer of the wrong type.
  EXPECT_EQ(Fields::Find(toy, "color").As<float>(), nullptr);
  EXPECT_FALSE(Fields::Find(toy, "color.sheen"));
}

TEST_F(ContentTest, AMistakeNamesItsFileObjectAndField) {
  // Wall stands beside the Lid for the cases that refer to it.
  const auto inLid = [](std::string components) {
    return R"({"children": {"Wall": {}, "Lid": {"components": {)" + components + "}}}}";
  };
  const std::pair<std::string, std::string> cases[] = {
      {inLid(R"("Toy": {"colour": "#ffffff"})"), "/Lid`, field `Toy.colour`: unknown field"},
      {inLid(R"("Toy": {"color": "#fff"})"), "field `Toy.color`: expected \"#rrggbb\""},
      {inLid(R"("Toy": {"mood": "Cross"})"), "expected one of: Calm Merry"},
      {inLid(R"("Toy": {"buddy": "Wall"})"), "`Wall` has no Toy"},
      {inLid(R"("Toy": {"buddy": "../.."})"), "there is no entity `../..`"},
      {inLid(R"("Toy": {"flavour": "mint"})"), "there is no Flavour `mint`"},
      {inLid(R"("Toy": {"tricks": ["Hop", "Fly"]})"), "field `Toy.tricks[1]`: unknown type `Fly`"},
      {inLid(R"("Toy": {"spin": {"turns": 0}})"), "field `Toy.spin`: `turns` must not be zero"},
      {inLid(R"("Toy": {"spin": {"target": "Wall"}})"), "/Wall]: [Spin] Walls do not spin."},
      {inLid(R"("Needy": {"_pivot": null})"), "`_pivot` is required"},
      {inLid(R"("Tyo": {})"), "field `children.Lid.components.Tyo`: unknown component type"},
      {R"({"children": {"Inner": "@"}})", "extends itself"},
      {R"({"extends": "nothing"})", "there is no \"nothing\" to extend"},
      {R"({"type": "Flavour", "next": "@"})", "refers to itself"},
      {R"({"type": "Flavour", "assets": {"Odd": {"sugar": 1.5}}})", "field `Odd.sugar`: expected a whole number"},
      {"{\n  \"layer\": ,\n}", "line 2"},
  };
  for (int count = 0; auto [text, expected] : cases) {
    const std::string name = "bad" + std::to_string(++count);
    // A case with `@` refers to its own file, whose name is made up here. The text is a copy, so
    // the table stays as it was.
    if (const std::size_t self = text.find('@'); self != text.npos) text.replace(self, 1, name);
    AddFile(name + ".json", text);
    EXPECT_THAT(content().Check(name + ".json"), ElementsAre(AllOf(HasSubstr(name + ".json"), HasSubstr(expected))));
  }
  EXPECT_THAT(content().Check("toy.json"), IsEmpty());
  EXPECT_THROW(Instantiate("bad1"), ContentError);
  // A failed template must leave no half-built entity in the scene.
  EXPECT_THAT(runtime.activeScene().roots(), IsEmpty());
}

}  // namespace
}  // namespace Engine
