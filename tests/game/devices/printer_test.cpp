/*
 * Drives two devices by touch: a printer that puts numbered tickets in its tray, and a gift box
 * that hands out a fixed list of things one by one. LoadPrinter builds both in one scene, Tap
 * touches one of them, and TakeOut empties a holder so that its device can go on. The tests then
 * read the printer's count, its screen and logo, the things that exist and the sounds played. Many
 * of them restart midway, since the count, the ticket's number and the box's place in its list
 * must come back from the save.
 */
#include <climits>

#include "engine/system/json.h"
#include "engine/text/register.h"
#include "engine/text/text_mesh.h"
#include "game/devices/printer/displayed_number.h"
#include "game/devices/printer/item_spawner.h"
#include "game/devices/printer/object_printer.h"
#include "game/devices/register.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/snapper.h"
#include "support/silent_wave.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Touch points at the middle of each collider: the printer stands at (3, 0) with its box offset by
// 0.5, which gives (3, 0.5). kAside lies between the devices, clear of both colliders' centres,
// and is where things that are taken out are put.
constexpr Vector2 kPrinter{3, 0.5f};
constexpr Vector2 kAside{-3, 0.5f};
constexpr Vector2 kBox{-6, 0.5f};

class PrinterTest : public TouchTest {
 protected:
  PrinterTest() {
    RegisterDevices(types());
    RegisterText(types());
    Json sheet = ParseJson(R"({"pages": [{"file": "atlas.png", "size": [8, 8]}]})");
    // The ten sprites share one rectangle, because the tests tell them apart by name alone: the
    // last character of a sprite's name is its digit.
    for (int digit = 0; digit < 10; ++digit) {
      sheet["sprites"][std::to_string(digit)] = ParseJson(R"({"page": 0, "rect": [0, 0, 4, 4]})");
    }
    AddFile("digits.sheet", WriteJson(sheet));
    AddThing(
        "ticket", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]},
      "DisplayedNumber": {"_singleDigit": "One", "_doubleDigit1": "Tens", "_doubleDigit2": "Units",
        "_digitSpriteNumbers": {"_sprites": ["digits#0", "digits#1", "digits#2", "digits#3", "digits#4",
                                             "digits#5", "digits#6", "digits#7", "digits#8", "digits#9"]}})"),
        R"({"children": {"One": {"components": {"SpriteRenderer": {}}}, "Tens": {"components": {"SpriteRenderer": {}}},
                              "Units": {"components": {"SpriteRenderer": {}}}}})");
    // Has no "Snapper", so no holder can take it. Tests use it as the print or gift that does not
    // fit.
    AddThing("plain", DraggableWith());
    AddThing("gift", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    AddFile("snap.wav", SilentWave(0.2));
  }

  // `afterPrint` is pasted in as raw JSON at the end of the printer's object, so after its own
  // value it may carry further fields, such as a "_clickable". The printer's text goes through
  // FormatText and doubles its braces; the box's text is joined with + and must not.
  void LoadPrinter(std::string_view ticket = "ticket", std::string_view afterPrint = R"("AfterPrintingSetNumber")",
                   std::string_view gifts = R"("things/gift", "things/plain", "things/gift")") {
    Load({{"printer", FormatText(R"({{"position": [3, 0], "components": {{
      "BoxCollider": {{"offset": [0, 0.5]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_interactableObject": {{"type": "ObjectPrinter", "_ticketTemplate": "things/{0}",
        "_snapperHolder": {{"_snapTypes": ["A"], "_snapParent": "Tray", "_snapSound": {{"_sound": "snap.wav"}}}},
        "_printerDisplayText": "Screen",
        "_maybeDefaultDisplay": "Logo",
        "_atLimitActions": [{{"type": "PlaySound", "_container": {{"_sound": "not_now.wav"}}, "_audioTransform": "."}}],
        "_actionAfterPrint": {1}}}}}}},
      "children": {{"Tray": {{"position": [0, 1.5]}}, "Screen": {{"components": {{"TextMesh": {{}}}}}},
                   "Logo": {{"components": {{"SpriteRenderer": {{}}}}}}}}}})",
                                 ticket, afterPrint)},
          {"box", R"({"position": [-6, 0], "components": {
      "BoxCollider": {"offset": [0, 0.5]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_interactableObject": {"type": "PremiumItemSpawner",
        "_atLimitActions": [{"type": "PlaySound", "_container": {"_sound": "not_now.wav"}, "_audioTransform": "."}],
        "_objectsToSpawn": [)" +
                      std::string(gifts) + R"(],
        "_snapperHolder": {"_snapTypes": ["A"], "_snapParent": "Lid", "_snapSound": {"_sound": "snap.wav"}}}}},
      "children": {"Lid": {"position": [0, 1]}}})"}});
    Wait(0.1f);
  }

  void Tap(Vector2 at) {
    Press(at);
    Lift();
    Wait(0.1f);
  }

  std::string screen() const { return Part("printer", "Screen").RequireComponent<TextMesh>().text(); }
  bool logoShown() const { return Part("printer", "Logo").RequireComponent<SpriteRenderer>().enabled(); }
  // Looks through direct children only, and throws when none has the name, so a misspelt part
  // fails the test rather than passing unseen.
  Entity& Part(std::string_view object, std::string_view name) const {
    for (Entity* child : Object(object).entity().children()) {
      if (child->name() == name) return *child;
    }
    throw Exception("no such part");
  }
  int count() const { return Deref(dynamic_cast<ObjectPrinterInit*>(&Object("printer"))).spawnedObjectsCount(); }
  // Needs at least one such thing to exist, and takes the last in the list. It is unsnapped first
  // and then moved away from the holder; the wait gives the device time to notice, so callers can
  // check the screen or the next gift at once.
  void TakeOut(std::string_view thing) {
    ObjectInit& object = *Things(thing).back();
    Deref(object.GetProperty<ICustomSnapper>()).TryUnsnap(true);
    object.transform().SetPosition({kAside, 0});
    Wait(0.1f);
  }
};

TEST_F(PrinterTest, PrintsANumberedTicketAndNothingUntilItIsTaken) {
  LoadPrinter();
  Tap(kPrinter);
  ASSERT_THAT(Things("ticket"), SizeIs(1));
  EXPECT_EQ(screen(), "1");
  EXPECT_FALSE(logoShown());
  Tap(kPrinter);
  EXPECT_THAT(Things("ticket"), SizeIs(1));
  EXPECT_EQ(count(), 1);
  // With its print still in the slot, the touch is answered all the same, with its "not now".
  EXPECT_THAT(audio.played, testing::Contains("not_now.wav"));

  TakeOut("ticket");
  EXPECT_EQ(screen(), "");
  EXPECT_TRUE(logoShown());
  Restart();
  // The slot was emptied before the restart, so this touch prints. The 2 shows that the count was
  // saved and did not start over.
  Tap(kPrinter);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(screen(), "2");
  EXPECT_THAT(Things("ticket"), SizeIs(2));
}

TEST_F(PrinterTest, ATicketKeepsItsNumberAndThePrinterShowsItUntilItIsTaken) {
  LoadPrinter();
  Tap(kPrinter);
  Restart();
  const auto ticketDigit = [this] { return Part("ticket", "One").RequireComponent<SpriteRenderer>().sprite()->name(); };
  EXPECT_EQ(screen(), "1");
  EXPECT_FALSE(logoShown());
  EXPECT_EQ(ticketDigit().back(), '1');

  TakeOut("ticket");
  Restart();
  EXPECT_EQ(screen(), "");
  EXPECT_TRUE(logoShown());
  EXPECT_EQ(ticketDigit().back(), '1');
}

TEST_F(PrinterTest, ShowsTheLastTwoDigits) {
  LoadPrinter();
  // Joins the digits of the active parts in reading order, so a part that is switched off adds
  // nothing: 42 gives "42" from Tens and Units, with One off.
  const auto shown = [this](int number) {
    ObjectInit& ticket = *Things("ticket").back();
    Deref(ticket.GetProperty<DisplayedNumber>()).SetNumber(number);
    std::string digits;
    for (const char* name : {"One", "Tens", "Units"}) {
      Entity& digit = Part("ticket", name);
      if (digit.activeSelf()) digits += digit.RequireComponent<SpriteRenderer>().sprite()->name().back();
    }
    return digits;
  };
  Tap(kPrinter);
  EXPECT_EQ(shown(7), "7");
  EXPECT_EQ(shown(42), "42");
  // Only the last two digits count, and 100 leaves zero, which is shown as a single "0" and not as
  // "00".
  EXPECT_EQ(shown(100), "0");
  EXPECT_EQ(shown(123), "23");
}

TEST_F(PrinterTest, ShowsItsTextsAsItPrintsAndThenTheNumberOfAPrintThatStillWaits) {
  LoadPrinter("ticket", R"({"type": "AfterPrintingChangeText", "_textMesh": "Screen", "_textVariations": ["a", "b"],
                            "_delay": 0.3})");
  // Tap itself waits 0.1 s, so the checks fall at about 0.1, 0.4 and 0.7 s: within the first text,
  // within the second, and after both have ended at 0.6 s.
  Tap(kPrinter);
  ASSERT_THAT(Things("ticket"), SizeIs(1));
  EXPECT_EQ(screen(), "a");
  Wait(0.3f);
  EXPECT_EQ(screen(), "b");
  Wait(0.3f);
  EXPECT_EQ(screen(), "1");
  EXPECT_FALSE(logoShown());

  // Taken out while the texts still run, the print leaves the display empty once they end.
  TakeOut("ticket");
  Tap(kPrinter);
  // About 0.2 s into the texts, which run for 0.6 s; the wait that follows carries past their end.
  TakeOut("ticket");
  Wait(0.6f);
  EXPECT_EQ(screen(), "");
  EXPECT_TRUE(logoShown());
  EXPECT_EQ(count(), 2);
}

// A month of printing leaves no more tickets about than a dispenser hands out; one thrown away makes room for the next.
TEST_F(PrinterTest, PrintsNoMoreThanADispenserHasOutAndAgainOnceOneIsGone) {
  LoadPrinter("ticket", R"("AfterPrintingSetNumber", "_clickable": {"actions": [
    {"type": "PlaySound", "_audioTransform": ".", "_container": {"_sound": "print.wav"}}]})");
  for (int print = 0; print < 12; ++print) {
    Tap(kPrinter);
    // The count equals print + 1 only if this touch printed. At the limit it stays behind, and
    // nothing is taken out, as the tray is already empty.
    if (!Things("ticket").empty() && count() == print + 1) TakeOut("ticket");
  }
  EXPECT_THAT(Things("ticket"), SizeIs(Spawning::kMostAtOnce));
  EXPECT_EQ(count(), static_cast<int>(Spawning::kMostAtOnce));
  EXPECT_EQ(screen(), "") << "a touch at the limit prints nothing";
  // Every touch answers: at the limit with the printer's "not now", never with the hum of a print that does not come.
  std::vector<std::string> answers(Spawning::kMostAtOnce, "print.wav");
  // The first kMostAtOnce answers are prints, and growing the list to 12 fills the rest with
  // refusals: with a limit of 8, eight prints and four "not now".
  answers.resize(12, "not_now.wav");
  EXPECT_THAT(audio.played, testing::ElementsAreArray(answers));

  Spawning::Destroy(*Things("ticket").front());
  Wait(0.1f);
  Tap(kPrinter);
  EXPECT_EQ(count(), static_cast<int>(Spawning::kMostAtOnce) + 1);
  // The number follows the count of all prints, not the tickets still about: eight came before, so
  // this one is 9 although one was destroyed.
  EXPECT_EQ(screen(), "9");
}

// A print and a gift are in their holder at once, without the holder's snap: the printer answers the touch with its own
// hum, and the gift box hands out its next thing silently.
TEST_F(PrinterTest, APrintAndAGiftAreInTheirHolderAtOnceAndTheTouchIsAnsweredByThePrinter) {
  AddFile("hum.wav", SilentWave(0.2));
  LoadPrinter("ticket", R"("AfterPrintingSetNumber", "_clickable": {"actions": [
    {"type": "PlaySound", "_isNonSkippable": false, "_audioTransform": "Tray", "_container": {"_sound": "hum.wav"}}]})",
              R"("things/gift", "things/gift")");
  Press(kPrinter);
  Lift();
  // A single step instead of Tap's wait, so that a ticket still gliding to the tray would be
  // caught on its way.
  Step();
  ASSERT_THAT(Things("ticket"), SizeIs(1));
  EXPECT_EQ(Things("ticket").front()->position(), Part("printer", "Tray").transform().position());
  Wait(0.1f);
  // The exact match also rules out "snap.wav", the sound that both holders are given.
  EXPECT_THAT(audio.played, ElementsAre("hum.wav"));

  TakeOut("gift");
  EXPECT_THAT(Things("gift"), SizeIs(2));
  EXPECT_THAT(audio.played, ElementsAre("hum.wav"));
}

TEST_F(PrinterTest, CountsAPrintThatDoesNotFit) {
  LoadPrinter("plain");
  Tap(kPrinter);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Ticket spawner - no snapper")));
  // The print is counted and shown although it never entered the tray.
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(screen(), "1");
}

TEST_F(PrinterTest, AGiftBoxHandsOutEachThingOnceAcrossRestarts) {
  LoadPrinter();
  EXPECT_THAT(Things("gift"), SizeIs(1));
  // Taking the first gift brings up the plain thing, second in the list, which cannot snap and is
  // reported. It still exists and is used up, so later restarts must not bring another.
  TakeOut("gift");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Premium spawner - no snapper")));
  EXPECT_THAT(Things("plain"), SizeIs(1));
  Restart();
  Wait(0.1f);
  EXPECT_THAT(Things("gift"), SizeIs(2));
  TakeOut("gift");
  Restart();
  Wait(0.1f);
  EXPECT_THAT(Things("gift"), SizeIs(2));
  EXPECT_THAT(Things("plain"), SizeIs(1));
}

// Every touch answers: a box that has given all it had says "not now", also after a restart.
TEST_F(PrinterTest, AGiftBoxThatIsEmptySaysNotNowAtATap) {
  LoadPrinter("ticket", R"("AfterPrintingSetNumber")", R"("things/gift", "things/gift")");
  TakeOut("gift");
  TakeOut("gift");
  // Makes sure the box has run out before the tap; a gift still inside would make this a different
  // case.
  EXPECT_THAT(Object("box").GetProperty<ICustomSnapperHolder>()->GetMembers(), IsEmpty());
  Tap(kBox);
  EXPECT_THAT(audio.played, ElementsAre("not_now.wav"));
  Restart();
  Tap(kBox);
  EXPECT_THAT(audio.played, ElementsAre("not_now.wav", "not_now.wav"));
}

TEST_F(PrinterTest, ASavedCountOutOfItsRangeIsSaidAndTheDevicesGoOnHandingOut) {
  // The largest count is one, which stays as it is when the printer counts on.
  const std::pair<std::string_view, int> cases[] = {{"printer", -5}, {"box", -1}, {"printer", INT_MAX}};
  for (const auto& [device, damaged] : cases) {
    SCOPED_TRACE(FormatText("{} {}", device, damaged));
    LoadPrinter();
    // Changes the saved count between saving and loading. A negative value is reported by the load
    // and counting starts from zero; INT_MAX is within range and passes without a report.
    RestartWithRecord(device, [&](Json& record) { record["indx"] = damaged; });
    if (damaged < 0) {
      EXPECT_THAT(
          log.TakeErrors(),
          ElementsAre(testing::StartsWith(FormatText("Save_Global.dat: in the record of `{}`, \"indx\" at", device))));
    }
    TakeOut("gift");
    // Throws away errors from the take above, such as the one for the plain gift that does not
    // fit, so that they are not counted in the next case.
    log.TakeErrors();
    Tap(kPrinter);
    EXPECT_EQ(count(), damaged < 0 ? 1 : INT_MAX);
    // INT_MAX is 2147483647, whose last two digits are 47. In the box's case the printer's own
    // record is untouched, so its first print is 1 as well.
    EXPECT_EQ(screen(), damaged < 0 ? "1" : "47");
    Unload();
  }
}

TEST_F(PrinterTest, AThingPutIntoAGiftBoxOverItsOwnTakesItsPlaceAndNothingNewComes) {
  LoadPrinter();
  ObjectInit& mine = SpawnThing("gift", Vector3(kAside, 0));
  auto& box = Deref(Object("box").GetProperty<ICustomSnapperHolder>());
  ASSERT_TRUE(TrySnap(box, Deref(mine.GetProperty<ICustomSnapper>()), false));
  Wait(0.1f);
  EXPECT_THAT(box.GetMembers(), ElementsAre(&mine));
  // The plain thing is next in the box's list, so its absence shows that swapping the gift did not
  // count as taking it out.
  EXPECT_THAT(Things("plain"), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
