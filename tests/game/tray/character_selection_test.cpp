#include "game/tray/character_selection.h"

#include <set>

#include "game/characters/character_init.h"
#include "game/flow/flow_test.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/serialized_interactable.h"
#include "game/objects/spawning.h"
#include "game/tray/tray_tab.h"
#include "services/contracts/rate_and_review.h"

namespace Vozira {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr float kSlack = 0.001f;
constexpr const char* kToys = R"("things/tray/sailboat", "things/tray/toy_rocket")";

struct OnAWire final : ISerializedInteractable, IWireElement {
  void Touching(bool) override {}
};

struct ReviewCounter final : Component, IRateAndReview {
  void TryReview() override {}
  void OnAdWatched() override {}
  void OnSpecificPlayerActions() override { ++closings; }
  void TryReviewWithDelay() override {}

  int closings = 0;
};

/// The real tray, in a house that has only what a test names. The drum lies on the living room's floor.
class TrayTest : public FlowTest {
 protected:
  void Enter(const std::string& tray, const std::string& drum = "") {
    for (const std::string& room : Use<Content>().List("resources/default_house")) AddFile(room, "{}");
    AddFile("resources/default_house/living_room.json",
            R"({"origin": [-28, 12], "things": [{"thing": "things/tray/toy_drum", "at": [8.5, 0.5])" + drum +
                R"(}], "tray": {)" + tray + "}}");
    Do({"enter 1", "look toy_drum"});
  }

  void EnterWithToys() { Enter(std::string(R"("Dolls": [)") + kToys + "]"); }

  /// Far wider than the screen.
  void EnterWithLongRow() {
    std::string row = kToys;
    for (int i = 0; i < 10; ++i) row += std::string(",") + kToys;
    Enter(R"("Dolls": [)" + row + "]");
  }

  /// Makes the drum carry things, and the rocket hang on a wire if asked to.
  void ChangeToys(bool isRocketOnAWire = false) {
    Use<Content>().types().Add<ISerializedInteractable, OnAWire>();
    const auto toy = [](const std::string& property) {
      return R"({"extends": "things/tray/sailboat", "components": {"InteractableObjectHolder":
        {"_interactableObject": {"_properties": {)" +
             property + "}}}}}";
    };
    AddFile("things/tray/toy_drum.json", toy(R"("SnapperHolder": {"_snapTypes": ["Toy"], "_snapParent": "."})"));
    if (isRocketOnAWire) AddFile("things/tray/toy_rocket.json", toy(R"("OnAWire": {})"));
  }

  /// The tray also rises into place as the house opens.
  void Open() { Do({"tap TrayButton", "wait 0.5", "until near View/Tray View 0.01"}); }
  static bool IsOpen() { return Part().surfaceCollider->entity().activeInHierarchy(); }
  static CharacterSelectionWorldCanvasPart& Part() { return Only<CharacterSelectionWorldCanvasPart>(); }
  static float Scrolled() { return Part().scrollRect->NormalizedPosition(UiAxis::Horizontal); }

  static ObjectInit& Object(std::string_view name) {
    return Deref(Play::FindEntity(name).RequireComponent<InteractableObjectHolder>().interactableInit());
  }

  static IStorageTray& Tray() { return Deref(Object("toy_drum").commonArgs().storageTray); }
  static float Between(std::string_view a, std::string_view b) {
    return Object(b).position().x - Object(a).position().x;
  }

  static std::string PlaceOf(std::string_view name) {
    const Option<ItemPositionRuntime> place = Object(name).maybeSpecialLocationRx().value();
    if (!place) return "house";
    const Option<LocationInTab> location = place->AsLocationInTab();
    return location ? location->tabId.id + std::to_string(location->index) : "nested";
  }

  static std::vector<std::string> Places() { return {PlaceOf("sailboat"), PlaceOf("toy_rocket"), PlaceOf("toy_drum")}; }

  /// The rocket stands in its row, shown or not, where a restart puts it and where opening the tray shows it.
  void ExpectTheRocketWhereALoadPutsIt() {
    const Vector3 left = Object("toy_rocket").localPosition();
    Restart();
    Do({"enter 1", "look toy_drum"});
    EXPECT_NEAR(glm::distance(Object("toy_rocket").localPosition(), left), 0, kSlack);
    Open();
    EXPECT_NEAR(glm::distance(Object("toy_rocket").localPosition(), left), 0, kSlack);
  }
};

TEST_F(TrayTest, AHeldObjectOpensAGapAndTakesItWhenDropped) {
  EnterWithToys();
  Open();
  const float closed = Between("sailboat", "toy_rocket");
  Do({"down 0 toy_drum", "move 0 toy_rocket@0,-0.5 in 0.2", "wait 0.6"});
  EXPECT_NEAR(Between("sailboat", "toy_rocket") - closed, Object("toy_drum").sortingData().size.x + 0.2f, kSlack);

  Do({"up 0", "wait 1"});
  EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls2", "Dolls1"));
  EXPECT_NEAR(Object("toy_drum").transform().localScale().y, 0.85f, kSlack);
  EXPECT_NEAR(Object("toy_drum").position().y, Object("sailboat").position().y, kSlack);

  Do({"drag toy_drum to 30%,55%", "wait 1.5"});
  EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls1", "house"));
  EXPECT_NEAR(Between("sailboat", "toy_rocket"), closed, kSlack);
  EXPECT_NEAR(Object("toy_drum").transform().localScale().y, 1, kSlack);
}

TEST_F(TrayTest, BesideTheRowAnObjectGoesToTheNearerEnd) {
  EnterWithToys();
  Open();
  Do({"drag toy_drum to 30%,92%"});
  EXPECT_THAT(Places(), ElementsAre("Dolls1", "Dolls2", "Dolls0"));
  Do({"wait 0.6", "drag toy_drum to 80%,92%"});
  EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls1", "Dolls2"));
}

TEST_F(TrayTest, AClosedTrayCatchesNothing) {
  Enter("");
  Do({"down 0 toy_drum", "wait 0.3"});
  Object("toy_drum").transform().SetPosition({-19, 11, 0});
  Object("toy_drum").GetProperty<IDraggable>()->Fall(true);
  EXPECT_EQ(PlaceOf("toy_drum"), "house");
}

// What the tray takes leaves the surface that it lay on, however it came: a thing let fall without a finger is still on
// it. Left there, the surface saved it as its own, and a load sorted it in the tray to the depth of the room.
TEST_F(TrayTest, WhatTheTrayTakesLeavesTheSurfaceThatItLayOn) {
  Enter("");
  Open();
  const ISurface* floor = Object("toy_drum").IsSnappedToSurface();
  ASSERT_NE(floor, nullptr);
  Part().surfaceCollider->onLand.Push(Object("toy_drum"));
  ASSERT_NE(PlaceOf("toy_drum"), "house");
  EXPECT_EQ(Object("toy_drum").IsSnappedToSurface(), nullptr);
  EXPECT_THAT(floor->GetMembers(), Not(Contains(&Object("toy_drum"))));
  Restart();
  EXPECT_EQ(files().Read("Save_Global.dat").find("toy_drum"), std::string::npos) << "a surface saved it";
}

TEST_F(TrayTest, AnObjectComesBackInItsTabWithItsLoadLocked) {
  ChangeToys();
  Enter("", R"(, "in": ["things/tray/sailboat"])");
  Open();
  Do({"tap TrayTab[3]"});
  Part().surfaceCollider->onLand.Push(Object("toy_drum"));
  Restart();
  ChangeToys();
  const std::string saved = files().Read("Save_CharacterSelection.dat");
  EXPECT_THAT(saved, testing::AllOf(HasSubstr(R"("tab")"), HasSubstr(R"("lpos")")));
  EXPECT_THAT(files().Read("Save_Global.dat"), Not(HasSubstr("sailboat")));

  Do({"enter 1", "expect in sailboat toy_drum"});
  EXPECT_EQ(PlaceOf("toy_drum"), "Things0");
  EXPECT_EQ(PlaceOf("sailboat"), "nested");
  EXPECT_FALSE(Object("sailboat").GetProperty<IDraggable>()->IsInteractable());

  Open();
  Do({"tap TrayTab[3]", "drag toy_drum to 30%,55%", "expect in sailboat toy_drum", "expect visible sailboat"});
  EXPECT_EQ(PlaceOf("sailboat"), "house");
  EXPECT_TRUE(Object("sailboat").GetProperty<IDraggable>()->IsInteractable());
}

TEST_F(TrayTest, ADollKeepsItsClothesHatAndCup) {
  const auto clothes = [] {
    return Deref(Object("mira").GetProperty<CharacterInit>()).appliedClothes().value().size();
  };
  Enter(R"("Dolls": [{"thing": "dolls/people/mira", "in": ["dolls/headgear/crown"],
                      "record": {"hh": {"LeftHand": {"thing": "things/living_room/cup"}}}}])");
  const std::size_t worn = clothes();
  ASSERT_GT(worn, 0u);
  Open();
  Do({"down 0 mira/Trunk", "move 0 30%,50% in 0.2", "down 1 TrayTab[3]", "up 1", "move 0 50%,90% in 0.2", "wait 0.3",
      "up 0"});
  Restart();
  Do({"enter 1", "expect in crown mira", "expect in cup mira"});
  EXPECT_THAT((std::vector{PlaceOf("mira"), PlaceOf("crown"), PlaceOf("cup")}),
              ElementsAre("Things0", "nested", "nested"));
  EXPECT_EQ(clothes(), worn);
}

// A finger that rests on the torch in Mira's hand while another puts her into the tray: once the touch has lasted long
// enough for a drag, the torch is in the tray with her, out of reach, and stays in her hand.
TEST_F(TrayTest, AFingerOnWhatADollHoldsTakesNothingOnceSheIsInTheTray) {
  for (const std::string& room : Use<Content>().List("resources/default_house")) AddFile(room, "{}");
  AddFile("resources/default_house/living_room.json", R"({"origin": [-28, 12], "things": [{"thing": "dolls/people/mira",
    "at": [8.5, 0.5], "record": {"hh": {"LeftHand": {"thing": "things/bedroom/torch"}}}}]})");
  Do({"enter 1", "look mira", "expect in torch mira"});
  Open();
  Do({"down 1 torch", "wait 0.05"});
  Part().surfaceCollider->onLand.Push(Object("mira"));
  Do({"wait 0.5", "up 1", "wait 0.5", "expect in torch mira"});
  EXPECT_EQ(PlaceOf("torch"), "nested");
  Restart();
  Do({"enter 1", "expect in torch mira"});
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  EXPECT_EQ(PlaceOf("torch"), "nested");
}

// Whatever takes a thing from one in the tray, the thing is the house's again: a save puts it where it is, and a finger
// can take it.
TEST_F(TrayTest, WhatLeavesAStoredThingIsTheHousesAgain) {
  ChangeToys();
  Enter("", R"(, "in": ["things/tray/sailboat"])");
  Open();
  Part().surfaceCollider->onLand.Push(Object("toy_drum"));
  ASSERT_EQ(PlaceOf("sailboat"), "nested");
  Object("sailboat").LeaveCarrier(true);
  Restart();
  Do({"enter 1"});
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  EXPECT_EQ(PlaceOf("sailboat"), "house");
  EXPECT_TRUE(Object("sailboat").GetProperty<IDraggable>()->IsInteractable());
  Do({"look sailboat", "drag sailboat to 40%,60%", "expect on sailboat Ground"});
}

TEST_F(TrayTest, WhatHangsOnAWireStaysInTheHouse) {
  ChangeToys(true);
  Enter("", R"(, "in": ["things/tray/toy_rocket"])");
  Open();
  Part().surfaceCollider->onLand.Push(Object("toy_drum"));
  Do({"wait 1", "expect stored toy_drum", "expect on toy_rocket Ground", "drag toy_rocket to 20%,92%"});
  EXPECT_EQ(PlaceOf("toy_rocket"), "house");
}

TEST_F(TrayTest, ADestroyedObjectLeavesItsTab) {
  EnterWithToys();
  Spawning::Destroy(Object("sailboat"), {.forceDestroy = true});
  EXPECT_EQ(PlaceOf("toy_rocket"), "Dolls0");
  EXPECT_FALSE(Tray().RemoveItem(Object("toy_drum"), true));
  EXPECT_FALSE(Tray().LoadObject({{"Gone"}, 0}, Object("toy_drum")));
}

// A row that is not shown closes up at once where a stored object was destroyed, as a load would close it up.
TEST_F(TrayTest, AHiddenRowClosesUpWhereAnObjectWasDestroyed) {
  for (const bool isOtherTab : {false, true}) {
    SCOPED_TRACE(isOtherTab ? "in the other tab of the open tray" : "in the shut tray");
    Enter(std::string(isOtherTab ? R"("Things": [)" : R"("Dolls": [)") + kToys + "]");
    if (isOtherTab) Open();
    Spawning::Destroy(Object("sailboat"), {.forceDestroy = true});
    ExpectTheRocketWhereALoadPutsIt();
    Restart();
    files().Remove("Save_Global.dat");
    files().Remove("Save_CharacterSelection.dat");
  }
}

TEST_F(TrayTest, OddIndicesLoseNoObject) {
  EnterWithToys();
  for (const char* name : {"sailboat", "toy_rocket"}) Tray().RemoveItem(Object(name), true);
  TrayTab tab({.id = {"Odd"}, .icon = {}, .background = {}}, Part().contents->transform());
  tab.LoadObject(5, Object("toy_rocket"));
  tab.LoadObject(5, Object("sailboat"));
  tab.LoadObject(2, Object("toy_drum"));
  tab.PostLoad();
  EXPECT_THAT(Places(), ElementsAre("Odd2", "Odd1", "Odd0"));

  tab.RemoveObject(Object("toy_drum"));
  tab.AddObject(Object("toy_drum"), Some<std::size_t>(9));
  EXPECT_THAT(Places(), ElementsAre("Odd1", "Odd0", "Odd2"));
}

TEST_F(TrayTest, StoredObjectsWaitInTheirSlotsWhileTheTrayIsClosed) {
  EnterWithToys();
  const Vector3 closed = Object("toy_rocket").localPosition();
  Open();
  EXPECT_NEAR(glm::distance(Object("toy_rocket").localPosition(), closed), 0, kSlack);
}

// The ward's robot drives after the child through its room, but stored it waits in its slot, shut or open, and a load
// gives it back the same place in the same row.
TEST_F(TrayTest, AStoredRobotStaysInItsSlotThroughALoad) {
  EnterWithToys();
  Do({"look Robot"});
  Open();
  // Let go of, it looks for the way to the child again.
  Do({"drag Robot to 80%,92%"});
  const auto row = [] {
    return std::vector{Object("sailboat").localPosition(), Object("toy_rocket").localPosition(),
                       Object("Robot").localPosition()};
  };
  const auto near = [](const std::vector<Vector3>& was, const std::vector<Vector3>& is) {
    for (std::size_t i = 0; i < was.size(); ++i) EXPECT_NEAR(glm::distance(was[i], is[i]), 0, kSlack) << i;
  };
  // The same records, in whichever order a load finds them.
  const auto storedRecords = [this] {
    std::multiset<std::string> records;
    const Json file = ParseJson(files().Read("Save_CharacterSelection.dat"));
    for (const Json& record : file.at("saveDatas")) {
      records.insert(WriteJson(record));
    }
    return records;
  };
  Do({"wait 8"});
  const std::vector<Vector3> stored = row();
  Do({"wait 4"});
  near(stored, row());
  Do({"tap TrayButton", "wait 8"});
  near(stored, row());

  for (bool isOpen : {false, true}) {
    SCOPED_TRACE(isOpen ? "saved open" : "saved shut");
    if (isOpen) Open();
    Restart();
    const auto saved = storedRecords();
    Do({"enter 2", "look Ward", "wait 4"});
    EXPECT_THAT((std::vector{PlaceOf("sailboat"), PlaceOf("toy_rocket"), PlaceOf("Robot")}),
                ElementsAre("Dolls0", "Dolls1", "Dolls2"));
    Open();
    near(stored, row());
    Restart();
    EXPECT_EQ(storedRecords(), saved);
    Do({"enter 2", "look Ward"});
  }
}

TEST_F(TrayTest, ASavedTabThatIsGoneGivesTheFirstTabAndTheSaveIsKept) {
  EnterWithToys();
  Restart();
  std::string saved = files().Read("Save_CharacterSelection.dat");
  const std::string_view sailboatsTab = R"("t":"Dolls","i":0)";
  const std::size_t at = saved.find(sailboatsTab);
  ASSERT_NE(at, std::string::npos);
  saved.replace(at, sailboatsTab.size(), R"("t":"Gone","i":0)");
  files().Write("Save_CharacterSelection.dat", saved);

  Do({"enter 1"});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("was not found for"), HasSubstr("Gone"))));
  EXPECT_THAT(Places(), ElementsAre("Dolls1", "Dolls0", "house"));
  EXPECT_EQ(files().Read("Save_CharacterSelection.dat.rejected-1"), saved);
  Restart();
  Do({"enter 1"});
  EXPECT_THAT(Places(), ElementsAre("Dolls1", "Dolls0", "house"));
}

TEST_F(TrayTest, FurnitureThatASaveSendsAwayStaysInTheHouse) {
  int rejected = 0;
  for (const std::string place :
       {R"("tab":{"t":"Dolls","i":0})", R"("gcid":{"p":{"x":0,"y":0,"z":0},"r":0,"i":"c"})"}) {
    SCOPED_TRACE(place);
    ++rejected;
    EnterWithToys();
    const Vector3 standing = Object("CuckooClock").position();
    Restart();
    std::string saved = files().Read("Save_Global.dat");
    const std::size_t record = saved.find(R"("living_room/cuckoo_clock")");
    const std::size_t from = saved.find(R"("pos":)", record);
    ASSERT_NE(record, std::string::npos);
    saved.replace(from, saved.find('}', from) + 1 - from, place);
    files().Write("Save_Global.dat", saved);

    Do({"enter 1"});
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("`CuckooClock` cannot be moved")));
    EXPECT_EQ(PlaceOf("CuckooClock"), "house");
    EXPECT_EQ(Object("CuckooClock").position(), standing);
    EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls1", "house"));
    EXPECT_EQ(files().Read("Save_Global.dat.rejected-" + std::to_string(rejected)), saved);
    Restart();
    EXPECT_THAT(files().Read("Save_Global.dat"), HasSubstr("living_room/cuckoo_clock"));
    EXPECT_THAT(files().Read("Save_CharacterSelection.dat"), Not(HasSubstr("cuckoo_clock")));
  }
}

TEST_F(TrayTest, AStoreyFirstSeenWithTheTrayOpenKeepsItsThings) {
  // Going down from the bedroom, the open tray still hangs below the home storey's view when the street first settles,
  // and its drop area reaches down past the kit shelf, its button and the kit, high on the garage's wall.
  EnterWithToys();
  Open();
  Do({"look Bedroom", "tap FloorDown", "until storey 0", "wait 1"});
  for (const char* name : {"KitShelf", "KitButton", "Defibrillator", "GasMask"}) EXPECT_EQ(PlaceOf(name), "house");
  EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls1", "house"));

  // Nor does a drop take in furniture.
  Part().surfaceCollider->onLand.Push(Object("KitShelf"));
  EXPECT_EQ(PlaceOf("KitShelf"), "house");
  Restart();
  EXPECT_THAT(files().Read("Save_CharacterSelection.dat"), Not(HasSubstr("garage/")));
  Do({"enter 0", "expect on Defibrillator KitShelf"});
}

TEST_F(TrayTest, TwoTabsWithOneIdAreAContentMistake) {
  AddFile("data/tray.json", R"({"type": "CharacterSelectionSettings", "_data": {"_tabs": [
    {"_id": "Dolls", "_icon": "ui/tray/buttons#dolls", "_background": "ui/tray/panel#dolls"},
    {"_id": "Dolls", "_icon": "ui/tray/buttons#things", "_background": "ui/tray/panel#things"}]}})");
  EXPECT_THAT([] { Use<Content>().Load<CharacterSelectionSettings>("data/tray"); },
              testing::ThrowsMessage<ContentError>(HasSubstr("`_tabs` must have an id each")));
}

TEST_F(TrayTest, ATapOnTheSceneClosesItAndAPanDoesNot) {
  EnterWithToys();
  auto& review = Part().entity().AddComponent<ReviewCounter>();
  RateAndReview::Bind(review);
  Open();
  Do({"drag 30%,5% to 25%,5%", "wait 1", "tap 30%,90%"});
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(review.closings, 0);

  Do({"tap 30%,5%"});
  EXPECT_FALSE(IsOpen());
  Do({"expect active sailboat", "wait 0.5", "expect not active sailboat"});
  EXPECT_EQ(review.closings, 1);
}

TEST_F(TrayTest, TapsStillCloseItAfterItMovedUnderAFinger) {
  Enter("");
  for (const bool wasOpen : {true, false}) {
    SCOPED_TRACE(wasOpen);
    Tray().OpenOrClose(wasOpen);
    Do({"down 0 30%,5%"});
    Tray().OpenOrClose(!wasOpen);
    Do({"up 0"});
    Tray().OpenOrClose(true);
    Do({"wait 0.5", "tap 30%,5%"});
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(TrayTest, EachTabKeepsItsScrollPosition) {
  EnterWithLongRow();
  Open();
  Do({"drag 70%,78% to 40%,78%", "wait 1"});
  const float scrolled = Scrolled();
  EXPECT_GT(scrolled, 0.1f);
  Do({"tap TrayTab[3]"});
  EXPECT_EQ(Scrolled(), 0);
  Do({"tap TrayTab[2]", "tap TrayTab[2]"});
  EXPECT_NEAR(Scrolled(), scrolled, 0.01f);
}

TEST_F(TrayTest, AnObjectHeldAtAnEndScrollsTheRowAndNotTheRoom) {
  EnterWithLongRow();
  Open();
  Do({"down 0 toy_drum", "move 0 50%,92% in 0.2"});
  const float room = Part().transform().position().x;
  // The row's end, by the floor buttons.
  Do({"move 0 80%,92% in 0.2", "wait 4"});
  EXPECT_NEAR(Scrolled(), 1, kSlack);
  EXPECT_EQ(Part().transform().position().x, room);

  Do({"up 0"});
  Part().scrollRect->SetNormalizedPosition(UiAxis::Horizontal, -0.5f);
  Do({"wait 0.5"});
  EXPECT_NEAR(Scrolled(), 0, kSlack);
}

// A save that puts a thing on one in the tray, when nothing in the tray carries it: its carrier is gone, or the save is
// damaged. Marked as carried away, it would lie in the house out of every finger's reach, and be saved so again.
TEST_F(TrayTest, AThingSavedOnOneInTheTrayThatNothingThereCarriesIsFreed) {
  const auto isOf = [](const Json& record, std::string_view thing) {
    return record.value("loc", Json::object()).value("res", "") == "things/tray/" + std::string(thing) + ".json";
  };
  const auto withoutTheDrum = [&](Json& file) {
    Json& records = file.at("saveDatas");
    for (std::size_t i = records.size(); i-- > 0;) {
      if (isOf(records[i], "toy_drum")) records.erase(i);
    }
  };
  const auto nestedSailboat = [&](Json& file) {
    for (Json& record : file.at("saveDatas")) {
      if (!isOf(record, "sailboat")) continue;
      record.erase("pos");
      record["lpos"] = {{"x", 0}, {"y", 0}};
    }
  };
  struct Case {
    const char* what;
    bool isDrumStored;
    const char* file;
    std::function<void(Json&)> edit;
    const char* sailboat;
  };
  const Case cases[] = {{"its carrier is gone", true, "Save_CharacterSelection.dat", withoutTheDrum, "Dolls0"},
                        {"it lies in the house", false, "Save_Global.dat", nestedSailboat, "house"}};
  for (int rejected = 1; const Case& each : cases) {
    SCOPED_TRACE(each.what);
    ChangeToys();
    Enter("", R"(, "in": ["things/tray/sailboat"])");
    if (each.isDrumStored) {
      Open();
      Part().surfaceCollider->onLand.Push(Object("toy_drum"));
    }
    Restart();
    Json file = ParseJson(files().Read(each.file));
    each.edit(file);
    files().Write(each.file, WriteJson(file));

    Do({"enter 1"});
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("`sailboat`"), HasSubstr("nothing in the tray carries"))));
    EXPECT_EQ(PlaceOf("sailboat"), each.sailboat);
    if (!each.isDrumStored) Do({"expect in sailboat toy_drum"});
    EXPECT_EQ(files().Read(std::string(each.file) + ".rejected-" + std::to_string(rejected++)), WriteJson(file));
    Restart();
    Do({"enter 1"});
    EXPECT_EQ(PlaceOf("sailboat"), each.sailboat);
    Restart();
    files().Remove("Save_Global.dat");
    files().Remove("Save_CharacterSelection.dat");
  }
}

// A save that puts the telephone's receiver in the tray would carry its lead out of the house with it.
TEST_F(TrayTest, WhatHangsOnAWireStaysInTheHouseWhateverTheSaveSays) {
  EnterWithToys();
  Restart();
  std::string saved = files().Read("Save_Global.dat");
  const std::size_t record = saved.find(R"("reception/receiver")");
  ASSERT_NE(record, std::string::npos);
  const std::size_t from = saved.find(R"("pos":)", record);
  saved.replace(from, saved.find('}', from) + 1 - from, R"("tab":{"t":"Dolls","i":0})");
  files().Write("Save_Global.dat", saved);

  Do({"enter 1"});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("`Receiver` cannot go into the tray")));
  EXPECT_EQ(PlaceOf("Receiver"), "house");
  EXPECT_THAT(Places(), ElementsAre("Dolls0", "Dolls1", "house"));
  EXPECT_EQ(files().Read("Save_Global.dat.rejected-1"), saved);
}

}  // namespace
}  // namespace Vozira
