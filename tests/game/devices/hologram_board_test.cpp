#include "game/devices/lab/hologram_board.h"
#include "engine/system/json.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "game/save/save_file.h"
#include "support/snap_test.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

constexpr Vector2 kBoard{0, -1};
constexpr Vector2 kPlanetSwitch{-3, -1};
constexpr Vector2 kHoleSwitch{3, -1};

/// A switch that grows its projection from nothing as it turns on, overshooting a little, and shrinks it again as it
/// turns off.
std::string Switch(Vector2 at, std::string_view projection) {
  return FormatText(R"({{"position": [{}, {}], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
    "SwayTweenManagerV2": {{"_timeline": [
      {{"type": "LocalScale", "_target": "../../{}", "_start": 0, "_end": 1, "_duration": 0.3, "_ease": "BackOut"}}]}},
    "ClickablePart": {{"_clickActions": {{"type": "ToggleClickable",
      "actions": [{{"type": "TriggeredTweenManagerV2", "_tweenManager": "."}}],
      "_backwardActions": [{{"type": "TriggeredTweenManagerV2", "_tweenManager": ".", "_forwards": false}}]}}}}}}}})",
                    at.x, at.y - kBoard.y, projection);
}

/// A projection 4 above the board, shrunk to nothing until its switch grows it, with a ring to circle in.
std::string Projection(float inner, float outer, std::string_view components = "") {
  return FormatText(R"({{"position": [0, 4, -0.1], "scale": 0, "components": {{{}}}, "children": {{
    "Spot": {{"position": [0, 0, -0.05], "children": {{
      "Inner": {{"layer": 7, "components": {{"CircleCollider": {{"radius": {}, "enabled": false}}}}}},
      "Outer": {{"layer": 7, "components": {{"CircleCollider": {{"radius": {}, "enabled": false}}}}}}}}}}}}}})",
                    components, inner, outer);
}

/// A board with a planet, on which things circle and stay, and a black hole, into which they spiral and are
/// swallowed, as the laboratory has them.
std::string Board() {
  return FormatText(R"({{"position": [{}, {}], "components": {{
    "BoxCollider": {{"size": [2, 2]}}, "TriggerForwarder": {{}},
    "InteractableObjectHolder": {{"_sceneObjectId": "board", "_interactableObject": {{"type": "HologramBoard",
      "_toggleClickable": {{}},
      "_hologramsDict": [
        {{"_type": "A", "_hologram": {{"_clickablePart": "Switches/Planet",
          "_snapperHolder": {{"_snapParent": "Planet/Spot", "_snapTypes": ["A"], "_simultaneouslySnapped": 4,
            "_snapAnimation": {{"type": "MoveSpiralAnimation", "_fitInCircleCollider": "Planet/Spot/Outer",
              "_fitOutsideCircleCollider": "Planet/Spot/Inner", "_speedRange": [0, 0], "_inwardSpeedRange": [0, 0]}}}}}}}},
        {{"_type": "B", "_hologram": {{"_clickablePart": "Switches/Hole", "_clickableHologram": "Hole",
          "_snapperHolder": {{"_snapParent": "Hole/Spot", "_snapTypes": ["A"], "_simultaneouslySnapped": 16,
            "_snapAnimation": {{"type": "MoveSpiralAnimation", "_fitInCircleCollider": "Hole/Spot/Outer",
              "_fitOutsideCircleCollider": "Hole/Spot/Inner", "_speedRange": [0.2, 0.5], "_inwardSpeedRange": [2, 2]}}}},
          "_blackHole": {{"_blackHoleRange": 0.45, "_destroyedObjectsParent": "Swallowed"}}}}}}]}}}}}},
    "children": {{
      "Switches": {{"children": {{"Planet": {}, "Hole": {}}}}},
      "Planet": {},
      "Hole": {},
      "Swallowed": {{"active": false}}}}}})",
                    kBoard.x, kBoard.y, Switch(kPlanetSwitch, "Planet"), Switch(kHoleSwitch, "Hole"),
                    Projection(1.05f, 1.5f), Projection(0.2f, 1.4f, R"("BoxCollider": {}, "TriggerForwarder": {},
                      "ClickablePart": {"_clickActions": {"type": "Clickable"}})"));
}

class HologramBoardTest : public SnapTest {
 protected:
  HologramBoardTest() {
    RegisterDevices(types());
    RegisterToolkit(types());
    AddThing("ball", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    Load(Room({{"board", Board()}}));
  }

  ObjectInit& board() { return Object("board"); }
  std::string BoardRecord() { return SaveFile{{board().CreateSaveData()}}.WriteToJson(); }
  void Tap(Vector2 at) {
    Press(at);
    Lift();
    Wait(0.5f);
  }
};

/// Where a thing stands, what carries it, and how big it is.
struct Place {
  Vector3 position;
  std::string parent;
  float scale = 0;

  explicit Place(const ObjectInit& thing)
      : position(thing.position()),
        parent(Deref(thing.transform().parent()).entity().name()),
        scale(thing.transform().localScale().x) {}
};

TEST_F(HologramBoardTest, WhatTheBoardHoldsComesBackWhereItWasInEveryStateOfTheBoard) {
  struct Case {
    std::string_view name;
    Vector2 hologram;                ///< The switch of the one that takes the ball.
    std::vector<Vector2> tapsAfter;  ///< How the board is left.
  };
  for (const Case& each : std::initializer_list<Case>{
           {"on a planet that is shown", kPlanetSwitch, {}},
           {"on a planet, the board off", kPlanetSwitch, {kBoard}},
           {"on a planet, the black hole shown", kPlanetSwitch, {kHoleSwitch}},
           {"swallowed by a black hole that is shown", kHoleSwitch, {}},
           {"swallowed, the board off", kHoleSwitch, {kBoard}},
           {"swallowed, the planet shown", kHoleSwitch, {kPlanetSwitch}},
       }) {
    SCOPED_TRACE(each.name);
    Load(Room({{"board", Board()}}));
    Tap(each.hologram);
    ObjectInit& ball = SnapOnto(board(), "ball", false);
    Wait(1.5f);
    for (Vector2 tap : each.tapsAfter) Tap(tap);
    const Place was(ball);
    const std::string record = BoardRecord();

    Restart();
    for (int frame = 0; frame < 60; ++frame) {
      const Place is(Deref(Things("ball").at(0)));
      ASSERT_EQ(is.parent, was.parent) << "frame " << frame;
      ASSERT_NEAR(glm::distance(Vector2(is.position), Vector2(was.position)), 0, 0.001f) << "frame " << frame;
      ASSERT_EQ(is.scale, was.scale) << "frame " << frame;
      Step();
    }
    EXPECT_EQ(BoardRecord(), record);
  }
}

// A picture that goes takes what it holds out of sight and out of reach with it, as a shut cupboard does, and brings
// it back when it is shown again, also after a restart.
TEST_F(HologramBoardTest, WhatAPictureHoldsGoesAndComesBackWithIt) {
  for (const auto& [name, away] :
       {std::pair("the board off", kBoard), std::pair("the black hole shown", kHoleSwitch)}) {
    SCOPED_TRACE(name);
    Load(Room({{"board", Board()}}));
    Tap(kPlanetSwitch);
    SnapOnto(board(), "ball", false);
    Wait(1.5f);
    const auto isShown = [&] { return Deref(Things("ball").at(0)).entity().activeInHierarchy(); };
    EXPECT_TRUE(isShown());
    Tap(away);
    Wait(1);
    EXPECT_FALSE(isShown());
    Restart();
    EXPECT_FALSE(isShown()) << "after a restart";
    Tap(kPlanetSwitch);
    Wait(1);
    EXPECT_TRUE(isShown());
    EXPECT_EQ(Carrying::CarrierOf(Deref(Things("ball").at(0))), &board());
  }
}

TEST_F(HologramBoardTest, WhatComesOntoAHologramThatHasShrunkAwayKeepsAPlaceWithinTheHouse) {
  Tap(kPlanetSwitch);
  ObjectInit& circling = SnapOnto(board(), "ball", false);
  Wait(1.5f);
  Tap(kBoard);
  Wait(1);
  // A snap takes a thing in where it stands: here on the desk, below the planet that has shrunk away.
  ObjectInit& arriving = SpawnThing("ball", Vector3(kBoard, 0));
  Transform& spot = Deref(board().entity().Find("Planet/Spot")).transform();
  arriving.transform().SetParent(&spot);
  arriving.transform().SetPosition({kBoard.x + 1, kBoard.y, 0});
  for (const ObjectInit* each : {&circling, &arriving}) {
    EXPECT_LT(glm::length(Vector2(each->localPosition())), 10) << "it would be saved far out of the house";
  }
}

TEST_F(HologramBoardTest, WhatWasSwallowedBeforeTheSaveComesOutAtATapAfterIt) {
  Tap(kHoleSwitch);
  SnapOnto(board(), "ball", false);
  Wait(1.5f);
  Restart();
  ObjectInit& ball = Deref(Things("ball").at(0));
  ASSERT_EQ(Place(ball).parent, "Swallowed");

  Tap(Vector2(board().entity().Find("Hole")->transform().position()));
  Wait(1);
  EXPECT_EQ(Place(ball).parent, "floor") << "it falls out of the hole";
  EXPECT_FALSE(Deref(ball.GetProperty<ICustomSnapper>()).IsSnapped());
}

// A hologram's record lists its things' ids and their angles side by side, so an id that names nothing leaves the
// pairs after it as they are.
// A list of ids whose text is no JSON is said with its file, record and key, and only that list is lost.
TEST_F(HologramBoardTest, IdsWhoseTextIsNoJsonAreLeftOutAlone) {
  const auto file = [](std::string_view ids) {
    return FormatText(R"({{"saveDatas":[{{"t":6,"loc":{{"t":0,"id":"board"}},"act":"a","arr":[
      {{"Key":"a","Value":{{"ids":"{}","ang":[]}}}},{{"Key":"b","Value":{{"ids":"[]","ang":[]}}}}]}}]}})",
                      ids);
  };
  const SaveFile read = SaveFile::ReadFromJson(file("[{"), "Save_Global.dat");
  EXPECT_EQ(read.WriteToJson(), SaveFile::ReadFromJson(file("[]")).WriteToJson());
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::StartsWith(
                                    R"(Save_Global.dat: in the record of `board`, "ids" at saveDatas/0/arr/0/Value/ids)"
                                    R"( is no JSON text)")));
}

TEST_F(HologramBoardTest, AnIdThatNamesNothingIsReportedAndTheNextThingKeepsItsOwnAngle) {
  Tap(kPlanetSwitch);
  SnapOnto(board(), "ball", false);
  Wait(1.5f);
  const std::string record = BoardRecord();
  RestartWithRecord("board", [](Json& saved) {
    Json& planet = saved["arr"][0]["Value"];
    Json ids = ParseJson(planet["ids"].get<std::string>());
    ids.insert(ids.begin(), Json::object());
    planet["ids"] = WriteJson(ids);
    planet["ang"].insert(planet["ang"].begin(), Json{{"x", 0}, {"y", 0}, {"z", 90}});
  });
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Could not resolve snapper for")));
  EXPECT_EQ(BoardRecord(), record);
}

// The power switch is saved as a toggle's own record, tagged as such; one without the tag reads as a toggle's still.
TEST_F(HologramBoardTest, ThePowerSwitchIsSavedAsAToggleRecordAndOneOfAnotherKindLeavesTheBoardOff) {
  Tap(kPlanetSwitch);
  Wait(1);
  const auto power = [this] { return ParseJson(BoardRecord())["saveDatas"][0]["tgl"]; };
  EXPECT_EQ(power(), Json({{"t", 6}, {"tgl", true}}));
  RestartWithRecord("board", [](Json& saved) { saved["tgl"] = {{"tgl", true}}; });
  EXPECT_EQ(power(), Json({{"t", 6}, {"tgl", true}}));
  RestartWithRecord("board", [](Json& saved) { saved["tgl"] = {{"t", 1000}}; });
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("The record of the toggle of board")));
  EXPECT_EQ(power(), Json({{"t", 6}, {"tgl", false}}));
}

}  // namespace
}  // namespace Vozira
