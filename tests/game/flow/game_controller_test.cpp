/*
 * Drives the real game through entering, leaving, pausing and restarting, and checks what becomes
 * of the house and its save files. Damage is brought in by hiding content files, by properties
 * that throw, or by rewriting the main file between two visits. Most tests then compare the object
 * ids with those from before, or the main file with an earlier reading. An expected error has to
 * be taken from the log, since one left there fails the test at its end.
 */
#include "game/flow/game_controller.h"

#include "engine/system/json.h"
#include "flow_test.h"
#include "game/flow/zododidud_preloader.h"
#include "game/interaction/interactions_manager.h"
#include "game/objects/object_init.h"
#include "game/objects/serialized_interactable.h"
#include "game/objects/spawning.h"
#include "game/save/game_play_saving.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kMainFile = GamePlaySaving::kGlobalSavePath;
// The name under which a main file that was set aside is looked for. Tests that cause this more
// than once remove the copy in between, so that each round reads its own.
constexpr const char* kMainCopy = "Save_Global.dat.rejected-1";

// Throws while the object is being built, which makes the whole house fail to load.
struct FailsToBuild final : ISerializedInteractable {
  void Initialize(ObjectInit&) override { throw InvalidStateError("cannot build"); }
};

// Builds without trouble and throws only when its record is asked for, so the house loads and the
// save fails.
struct FailsToSave final : ISerializedInteractable {
  PropertySaveDataPtr CreateSaveData() const override { throw InvalidStateError("cannot save"); }
};

class GameControllerTest : public FlowTest {
 protected:
  static ObjectResolver& Resolver() { return Deref(Only<GameController>().interactionManager()).resolver(); }

  static std::set<std::string> Ids() {
    std::set<std::string> ids;
    for (const ObjectInit* object : Resolver().objects()) ids.insert(object->GetObjectId().text());
    return ids;
  }

  /// The address of a thing that the default house has.
  std::string SomeThing() {
    // Must be asked before the default house is emptied, or there is no thing left to find and it
    // throws.
    for (const SaveDataPtr& record : GamePlaySaving::LoadDefaultSaves().all()) {
      if (const auto* spawned = record->GetLocation().AsSpawnable()) return spawned->templateAddress.v;
    }
    throw InvalidStateError("The default house is empty.");
  }

  // Puts a template with the given properties at the address of a real thing, so that saved
  // records pointing there now build this one. The properties are a JSON object that maps a type
  // name to its data.
  void ReplaceThing(const std::string& address, const std::string& properties) {
    Use<Content>().types().Add<ISerializedInteractable, FailsToBuild, FailsToSave>();
    AddFile(address, R"({"components": {"InteractableObjectHolder": {"_interactableObject":
      {"type": "CustomInteractable", "_properties": )" +
                         properties + "}}}}");
  }

  void RestartWithEmptyDefaultHouse() {
    // The restart comes first, so the run that is ending still has the full default house. The
    // blank files stay in the added source and hide the rooms in later runs too.
    Restart();
    for (const std::string& room : Use<Content>().List("resources/default_house")) AddFile(room, "{}");
  }

  /// Saves the default house, and gives the next run an empty one. Gives the main file.
  std::string SaveAndRestart() {
    Do({"enter 1"});
    RestartWithEmptyDefaultHouse();
    return files().Read(kMainFile);
  }
};

TEST_F(GameControllerTest, TenLoadsAndSavesKeepTheSameObjects) {
  Do({"enter 1"});
  const std::set<std::string> first = Ids();
  for (int visit = 0; visit < 10; ++visit) {
    // Goes through storeys 0 to 3 in turn, so the objects must stay the same whichever storey is
    // in view.
    Do({"tap HomeButton", FormatText("enter {}", visit % 4)});
    ASSERT_EQ(Ids(), first);
  }
}

TEST_F(GameControllerTest, APauseWhileTheHouseUnloadsSavesNothing) {
  Do({"enter 1"});
  const Handle<GameController> game = Only<GameController>();
  bool wasAsked = false;
  // The callback runs while the scene is being torn down, the moment at which a pause can no
  // longer find the objects. It refers to locals, which is fine because the Do below waits until
  // the menu is there.
  game->entity().scene().lifetime().tracker().Track([&] {
    // Leaving has already saved by now. If this fails, only the callback returns, and wasAsked
    // then stays false and fails the test as well.
    ASSERT_TRUE(files().Exists(kMainFile));
    const int writes = files().writeCount();
    game->OnPause(true);
    wasAsked = true;
    EXPECT_EQ(files().writeCount(), writes);
  });
  Do({"tap HomeButton", "until exists PlayButton"});
  EXPECT_TRUE(wasAsked);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Trying to save but interactionManager is null."));
}

TEST_F(GameControllerTest, ADragThatFailsToEndDoesNotStopTheSave) {
  // The cup is still held when the pause comes, so saving has to end the drag first and runs into
  // the throwing handler.
  Do({"enter 1", "down 0 cup", "wait 0.2"});
  Resolver().sortingEventHandler().onEndInteraction.Subscribe(
      [](const EndInteractionData&) { throw InvalidStateError("nowhere to land"); });
  Do({"pause", "expect file Save_Global.dat"});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("nowhere to land")));
}

// A tomato always stains what it lands on. Saved on its way down, it lands as the game saves, and so does its stain,
// which must be saved at the depth at which a load draws it: a storey out of view keeps the saved depths until it is
// seen.
TEST_F(GameControllerTest, AStainMadeAsTheGameSavesIsSavedAtItsDepth) {
  constexpr std::string_view kStain = "things/kitchen/stain.json";
  // Gives the depth in the first record whose id starts with the stain's address, or nothing when
  // there is none. Records without an id count as having an empty one and are passed over.
  const auto savedDepth = [&]() -> std::optional<float> {
    const Json file = ParseJson(files().Read(kMainFile));
    for (const Json& record : file.at("saveDatas")) {
      if (record.contains("loc") && record["loc"].value("id", "").starts_with(kStain))
        return record.at("pos").at("z").get<float>();
    }
    return std::nullopt;
  };
  Do({"enter 1", "look Stove", "drag tomato to CupboardTop@-1,2"});
  // If the tomato had landed before the pause, the stain would be an ordinary object and the test
  // would not reach the landing during a save.
  ASSERT_TRUE(std::ranges::none_of(Resolver().objects(), [&](const ObjectInit* object) {
    return object->GetObjectId().text().starts_with(kStain);
  })) << "it has landed already";
  Do({"pause"});
  const std::optional<float> depth = savedDepth();
  ASSERT_TRUE(depth);
  Restart();
  // This save writes the depth that the load gave the stain. It must agree with the first one,
  // made while the stain was new.
  Do({"enter 1", "pause"});
  ASSERT_TRUE(savedDepth());
  EXPECT_NEAR(*savedDepth(), *depth, 1e-3f);
}

TEST_F(GameControllerTest, ARecordThatCannotBeMadeKeepsTheOldFilesAndStillLeaves) {
  const std::string thing = SomeThing();
  RestartWithEmptyDefaultHouse();
  ReplaceThing(thing, R"({"FailsToSave": {}})");
  // Saves a house that works first, so there is a file to compare with once the failing thing has
  // been added.
  Do({"enter 1", "pause"});
  const std::string saved = files().Read(kMainFile);
  ASSERT_TRUE(Spawning::Spawn({-10, 13, 0}, {thing}, Resolver()));
  // The failed save must not keep the player in the house, so the menu has to come up again.
  Do({"tap HomeButton", "until tappable Storey1Left"});
  EXPECT_EQ(files().Read(kMainFile), saved);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot save")));
}

TEST_F(GameControllerTest, AHouseThatCannotBeSpawnedOrBuiltIsSetAsideForTheDefaultOne) {
  const std::string thing = SomeThing();
  const std::string saved = SaveAndRestart();
  for (const char* properties : {R"({"NoSuchProperty": {}})", R"({"FailsToBuild": {}})"}) {
    SCOPED_TRACE(properties);
    // Removed so that the copy read below was made in this round.
    files().Remove(kMainCopy);
    ReplaceThing(thing, properties);
    Do({"enter 1"});
    // The default house is empty here, so finding no object of this template shows that nothing of
    // the refused house was left behind.
    EXPECT_THAT(Resolver().GetObjectsFrom(TemplateAddress{thing}), IsEmpty());
    EXPECT_EQ(files().Read(kMainCopy), saved);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    // Ended by Kill and not by Restart, which quits: the next round compares its copy with the
    // same saved house, so the main file must still hold it.
    app.Kill();
    files().Remove("Save_CharacterSelection.dat.rejected-1");
    Start();
  }
}

TEST_F(GameControllerTest, WithoutAnyHouseItReturnsToTheMenuAndSavesNothing) {
  const std::string thing = SomeThing();
  const std::string saved = SaveAndRestart();
  ReplaceThing(thing, R"({"FailsToBuild": {}})");
  // Puts the failing thing into the default house too. The saved house and the default one then
  // each give one "cannot build", and there is nothing left to fall back on.
  AddFile("resources/default_house/more.json", R"({"things": [{"thing": ")" + thing + R"(", "at": [0, 0]}]})");
  Do({"tap PlayButton", "wait 1", "tap Storey1Left", "until active LoadingScreen", "until tappable Storey1Left"});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot build"), HasSubstr("cannot build")));
  app.Quit();
  EXPECT_EQ(files().Read(kMainFile), saved);
}

TEST_F(GameControllerTest, AnIdThatIsSavedTwiceGivesOneObject) {
  Do({"enter 1"});
  const std::set<std::string> ids = Ids();
  Do({"tap HomeButton", "until exists PlayButton"});
  SaveFiles house = GamePlaySaving::Load();
  // Repeats a spawned record at the end of the list, so the load meets the same id a second time.
  house.mainSave.saveDatas.push_back(*std::ranges::find_if(
      house.mainSave.saveDatas, [](const SaveDataPtr& record) { return record->GetLocation().AsSpawnable(); }));
  GamePlaySaving::Save(house);
  Do({"enter 1"});
  EXPECT_EQ(Ids(), ids);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Two objects have the id")));
}

TEST_F(GameControllerTest, ARefusedRecordCostsNoOtherObjectAndTheSaveIsKeptBeforeItIsSavedOver) {
  Do({"enter 1"});
  const std::set<std::string> ids = Ids();
  Do({"tap HomeButton", "until exists PlayButton"});
  const Json played = ParseJson(files().Read(kMainFile));
  // Gives an index and not a reference, because each case below changes its own copy of the save.
  // The index fits all of them, as they change records in place or add one at the end.
  const auto spawnedOfType = [&](int type) {
    const Json& records = played["saveDatas"];
    return static_cast<std::size_t>(
        std::ranges::find_if(records,
                             [&](const Json& record) { return record["t"] == type && record["loc"]["t"] == 1; }) -
        records.begin());
  };
  const std::size_t thing = spawnedOfType(1);
  const std::string thingId = played["saveDatas"][thing]["loc"]["id"];
  const std::string clothes = played["saveDatas"][spawnedOfType(2)]["loc"]["res"];
  // The last field tells whether the thing's id should be missing after the load. Only an unknown
  // template costs the thing; with a wrong template or a repeated id, the full set of ids is still
  // expected.
  const struct {
    const char* damage;
    std::function<void(Json&)> apply;
    bool isThingLost;
  } cases[] = {
      {"a template that no bundle has", [&](Json& save) { save["saveDatas"][thing]["loc"]["res"] = "x"; }, true},
      {"the template of another kind of object", [&](Json& save) { save["saveDatas"][thing]["loc"]["res"] = clothes; },
       false},
      {"an id given twice", [&](Json& save) { save["saveDatas"].push_back(save["saveDatas"][thing]); }, false},
  };
  for (const auto& [damage, apply, isThingLost] : cases) {
    SCOPED_TRACE(damage);
    Json damaged = played;
    apply(damaged);
    // Each case starts from the file as it was played and not from what the case before it saved,
    // so the damages do not add up.
    files().Write(kMainFile, WriteJson(damaged));
    Do({"enter 1"});
    std::set<std::string> expected = ids;
    if (isThingLost) expected.erase(thingId);
    EXPECT_EQ(Ids(), expected);
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
    Do({"tap HomeButton", "until exists PlayButton"});
    // Read after leaving, when the house has been saved again: the copy must still hold the
    // damaged save exactly.
    EXPECT_EQ(ParseJson(files().Read(kMainCopy)), damaged);
    for (const char* copy : {kMainCopy, "Save_CharacterSelection.dat.rejected-1"}) files().Remove(copy);
  }
}

TEST_F(GameControllerTest, ASecondRequestDuringALoadIsIgnored) {
  const auto house = Use<Content>().Require<GameSceneSettings>("data/house_scene");
  // Both requests come in the same frame. The first one counts, so storey 2 is shown and there is
  // one controller.
  for (const int floor : {2, 3}) Only<ZododidudPreloader>().EnterGame({house, floor});
  Do({"wait 1", "expect storey 2", "expect not active LoadingScreen"});
  EXPECT_EQ(Runtime::Current().FindComponents<GameController>().size(), 1u);
}

// The house is built a frame before its load is over. A tap on the way back then still leads back, and the house that
// is entered next saves as ever.
TEST_F(GameControllerTest, TheWayBackTakenAsTheHouseEndsLoadingLeadsBack) {
  ZododidudPreloader& preloader = Only<ZododidudPreloader>();
  preloader.EnterGame({Use<Content>().Require<GameSceneSettings>("data/house_scene"), 1});
  const auto isBuilt = [] {
    const GameController* game = Runtime::Current().FindComponent<GameController>();
    return game && game->interactionManager();
  };
  // Steps frame by frame to catch the moment between the house being built and the load being
  // over. The limit of 600 frames ends the loop if the house never comes, and the check after it
  // then fails.
  for (int frame = 0; frame < 600 && !isBuilt(); ++frame) app.Step();
  ASSERT_TRUE(isBuilt());
  // Without this the test could pass by tapping after the load, which is the ordinary way back.
  ASSERT_TRUE(preloader.isLoading());
  for (UIButton* button : Runtime::Current().FindComponents<UIButton>(Inactive::Include)) {
    if (button->entity().name() == "HomeButton") button->OnPointerClick({});
  }
  Do({"until exists PlayButton"});
  // Removed so that the file expected below can come only from the save in the second house.
  files().Remove(kMainFile);
  Do({"enter 2", "pause", "expect file Save_Global.dat"});
}

TEST_F(GameControllerTest, ASceneThatCannotLoadLeadsBackToTheMenu) {
  AddFile("data/nowhere.json", R"({"type": "GameSceneSettings", "_sceneAddress": "Nowhere"})");
  Only<ZododidudPreloader>().EnterGame({Use<Content>().Require<GameSceneSettings>("data/nowhere")});
  // Entering a real house afterwards shows that the failed load does not block the next one.
  Do({"until tappable Storey1Left", "enter 1"});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
}

}  // namespace
}  // namespace Vozira
