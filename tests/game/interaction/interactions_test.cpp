#include "engine/content/fields.h"
#include "engine/render/sprite.h"
#include "game/interaction/interaction_resolvers.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hover_targets.h"
#include "reactive/rx_ref.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Base of stand-ins that note what is done to them, after their object's name.
class Noting : public ISerializedInteractable {
 protected:
  void Note(const std::string& what) const { GameTest::notes().push_back(GetInit().GetObjectName() + " " + what); }
};

/// A bin. `onNote` lets a test act from inside its handlers.
class Bin final : public Noting, public IObjectConsumer {
 public:
  bool isBusy() const override { return busy; }
  bool CanDestroy(const ObjectInit&) const override { return true; }
  void Open() override { Do("open"); }
  void Close() override { Do("close"); }
  void Destroy(ObjectInit& object) override {
    // Noted before the object goes: when `onNote` throws here, the object is left alive and can
    // still be dropped.
    Do("swallow");
    Spawning::Destroy(object);
  }

  bool busy = false;
  std::function<void(const std::string&)> onNote;

 private:
  void Do(const std::string& what) const {
    Note(what);
    if (onNote) onNote(what);
  }
};

/// Pours to and takes from anything, as far as its fields allow.
class Vessel final : public Noting, public ILiquidContainer {
 public:
  void Describe(Fields& fields) override {
    fields.Add("infinite", _isInfinite);
    fields.Add("runs", _runsByItself);
    fields.Add("takes", _takes);
  }
  // The type is the same blank marker for every vessel; what decides is the three fields.
  const Marker<LiquidContainerType>& ContainerType() const override { return _type; }
  bool isInfinite() const override { return _isInfinite; }
  bool CanPourTo(const Marker<LiquidContainerType>&) const override { return true; }
  bool CanPourToIfNotDragged(const Marker<LiquidContainerType>&) const override { return _runsByItself; }
  bool CanPourFrom(const Marker<LiquidContainerType>&) const override { return _takes; }
  // The note carries the name of the vessel that pours, not of the one that is filled, so tests
  // can tell the direction.
  void PourInto(ILiquidContainer&, ObjectInit&) override { Note("pours"); }
  bool PourIntoMouth(float) override { return false; }
  void StopPouring() override { Note("stops"); }
  float fillAmount() const override { return 0; }
  void FillWithOneDrink(Color, float) override {}
  IRxVal<bool> hasSomethingInIt() const override { return _hasSomething; }

 private:
  RxRef<bool> _hasSomething{false};
  Marker<LiquidContainerType> _type;
  bool _isInfinite = false;
  bool _runsByItself = false;
  bool _takes = true;
};

/// Weighs, takes stickers and notices hovering, all at once.
class Gadget final : public Noting, public IWeighingScale, public IOverlaySprites, public IObjectStateController {
 public:
  void AddWeight(IWeighable&) override {}
  AssetRef<Sprite> GetOverlayFor(const InteractableObjectHolderRef&) const override { return sticker; }
  void AddOverlay(const AssetRef<Sprite>&) override { Note("sticker"); }
  bool ChecksHoverOf(const InteractableObjectHolderRef&) const override { return true; }
  void OnHover(const ObjectLocation&) override { Note("hover"); }
  void OnUnHover(const ObjectLocation&) override { Note("unhover"); }

  // Unset by default, so gadgets that only test hovering note no sticker.
  AssetRef<Sprite> sticker;
};

/// Notes which body part it is asked about.
class Doll final : public Noting, public ICharacter {
 public:
  Option<ResolvedInteractions> ResolveLeftHandHold(const TriggerObject&) override { return Asked("left"); }
  Option<ResolvedInteractions> ResolveRightHandHold(const TriggerObject&) override { return Asked("right"); }
  Option<ResolvedInteractions> ResolveHead(const TriggerObject&) override { return Asked("head"); }
  Option<ResolvedInteractions> ResolveWholeCharacter(const TriggerObject&) override { return Asked("whole"); }
  Option<ResolvedInteractions> ResolveBody(const TriggerEvaluation&) override { return Asked("body"); }
  void HoldInHand(IHandHeld&, bool, bool) override {}
  void TryDropItem(IHandHeld&) override {}

 private:
  // Answers with nothing, so that being asked is the only trace it leaves.
  Option<ResolvedInteractions> Asked(const std::string& part) const {
    Note(part);
    return None;
  }
};

/// Meets zones of type A without being dragged.
class Rolling final : public ISerializedInteractable, public IHasZonesForNonDraggedInteractions {
 public:
  void Describe(Fields& fields) override { fields.Add("lying", _worksLying); }
  const ZoneTypes& GetZonesForNonDraggedInteractions() const override { return _zones; }
  bool canBeSnappedToSurfaceForNonDraggedInteractions() const override { return _worksLying; }

 private:
  // The same type as in `kZone`, so a rolling thing may meet those zones.
  ZoneTypes _zones{Marker<ZoneTypeObject>::Named("A")};
  bool _worksLying = true;
};

constexpr std::string_view kZone = R"("InteractionZone": {"_zoneTypes": ["A"]})";
// Notes "in" and "out" at the zone's border, and "done" after two seconds inside.
constexpr std::string_view kTool = R"("ZoneEntering": {"_zoneData": [{"_zones": ["A"],
  "_actionsOnEnter": [{"type": "Note", "text": "in"}], "_actionsOnLeave": [{"type": "Note", "text": "out"}],
  "_delayedEnterEffects": [{"_delay": 2, "_actions": [{"type": "Note", "text": "done"}]}]}]})";

class InteractionsTest : public TouchTest {
 protected:
  InteractionsTest() { types().Add<ISerializedInteractable, Bin, Vessel, Gadget, Doll, Rolling>(); }

  // Takes bare members and adds the braces itself. The doubled braces in the second argument are
  // literal ones for the formatter.
  static std::string Fixed(std::string_view properties, float x = 0) {
    return Thing("{" + std::string(properties) + "}", FormatText(R"({{"position": [{}, 0]}})", x));
  }
  // Like `Fixed`, but can be dragged, and starts at x = -5 by default, away from a partner at 0.
  static std::string Loose(std::string_view properties = "", float x = -5) {
    return Thing(DraggableWith(properties), FormatText(R"({{"position": [{}, 0]}})", x));
  }
  static std::vector<std::string> TakeNotes() { return std::exchange(notes(), {}); }

  // Takes the first trigger forwarder, so the object must have at least one.
  TriggerObject Side(std::string_view name) const {
    return {Object(name), Object(name).GetTriggerForwarders().front()};
  }
  // Needs an object named "cup". With false as the last value, as in
  // `EveryResolverIsAskedInItsTurn`, only the zone interaction is left.
  TriggerEvaluation CupOver(std::string_view name) const { return {Side("cup"), Side(name), true}; }

  /// Lets go, and tells whether the thing was left to fall.
  bool LiftDrops() {
    bool isDropped = false;
    const Disposable watch = sortingEvents.onEndInteraction.Subscribe([&] { isDropped = true; });
    Lift();
    // The handler writes to a local variable, so it must be gone before this method returns.
    watch.Dispose();
    return isDropped;
  }
};

TEST_F(InteractionsTest, TheNearestPartnerWinsAndTheOldOneStopsFirst) {
  Load({{"a", Fixed(R"("Bin": {})", 0)}, {"b", Fixed(R"("Bin": {})", 1)}, {"cup", Loose()}});
  Carry(Object("cup"), {0.4f, 0});
  TakeNotes();
  // The finger stays 0.5 lower to make up for the rise of a dragged thing. At x = 0.6 the cup is
  // 0.4 from b and 0.6 from a, so b takes over.
  HoldAt({0.6f, -0.5f});
  EXPECT_THAT(TakeNotes(), ElementsAre("a close", "b open"));

  PropertyOf<Bin>("b").busy = true;
  // The finger does not move here: the change of partner has to come from looking again at
  // contacts that already exist.
  Wait(0.2f);
  EXPECT_THAT(TakeNotes(), ElementsAre("b close", "a open"));
  HoldAt({-4, 0});
  EXPECT_THAT(TakeNotes(), ElementsAre("a close"));
}

TEST_F(InteractionsTest, AnotherPartOfTheSamePartnerDoesNotRestartIt) {
  Load({{"bin", Thing(R"({"Bin": {}})", R"({"children": {"Lid": {"position": [1, 0.5],
          "components": {"BoxCollider": {}, "TriggerForwarder": {}}}}})")},
        {"cup", Loose()}});
  Carry(Object("cup"), {-0.5f, 0});
  // The cup comes over the lid, a second trigger of the same bin. One "open" and no "close" show
  // that partners are compared by object, not by trigger.
  HoldAt({0.7f, -0.5f});
  EXPECT_THAT(notes(), ElementsAre("bin open"));
}

TEST_F(InteractionsTest, AReleaseMayDestroyItsOwnThing) {
  Load({{"bin", Fixed(R"("Bin": {})")}, {"cup", Loose()}});
  const Handle<ObjectInit> cup = Object("cup");
  Carry(*cup, {0, 0});
  EXPECT_FALSE(LiftDrops());
  // The bin is closed before it swallows and once more after the cup is gone, so closing has to
  // bear a repeat.
  EXPECT_THAT(notes(), ElementsAre("bin open", "bin close", "bin swallow", "bin close"));
  EXPECT_FALSE(cup);
}

TEST_F(InteractionsTest, AFailedReleaseFreesTheFingerAndDropsTheThing) {
  Load({{"bin", Fixed(R"("Bin": {})")}, {"cup", Loose()}});
  PropertyOf<Bin>("bin").onNote = [](const std::string& what) {
    if (what == "swallow") throw Exception("jammed");
  };
  Carry(Object("cup"), {0, 0});
  // The error is caught and logged on the way: the lift still returns, the thing counts as
  // dropped, and the finger is free.
  EXPECT_TRUE(LiftDrops());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("jammed")));
  EXPECT_TRUE(manager().draggedObjects().empty());
}

TEST_F(InteractionsTest, ExitHandlersThatFailLeaveTheFingersToTheOtherThings) {
  Load({{"a", Fixed(R"("Bin": {})", 0)},
        {"b", Fixed(R"("Bin": {})", 4)},
        {"cup", Loose()},
        {"pot", Loose("", -3)},
        {"jug", Loose("", -1)},
        {"mug", Loose("", 2)}});
  for (const char* bin : {"a", "b"}) {
    PropertyOf<Bin>(bin).onNote = [](const std::string& what) {
      if (what == "close") throw Exception("jammed");
    };
  }
  Carry(Object("cup"), {0, 0}, 0);
  Carry(Object("pot"), {4.5f, 0}, 1);
  // Each is withdrawn twice, as it is announced and as it goes: each withdrawal meets a bin that fails.
  for (const char* thing : {"cup", "pot"}) {
    Spawning::Destroy(Object(thing));
    Step();
  }
  // The jug touches no bin, so nothing fails for it. It shows that later withdrawals still work
  // after the earlier errors.
  Carry(Object("jug"), {-1, 2}, 2);
  Spawning::Destroy(Object("jug"));
  Step();

  const Handle<ObjectInit> mug = Object("mug");
  Carry(*mug, {2, 2}, 3);
  EXPECT_THAT(manager().draggedObjects(), ElementsAre(mug.get()));
  // The mug started at y = 0, so a height near 2 proves that it still follows its finger.
  EXPECT_NEAR(mug->position().y, 2, 0.5f);
  EXPECT_NO_THROW(manager().EndAllDrags());
  EXPECT_TRUE(manager().draggedObjects().empty());
  // How many errors there are is left open; what matters is that there are some and that all come
  // from the bins.
  EXPECT_THAT(log.TakeErrors(), testing::AllOf(testing::Not(IsEmpty()), testing::Each(HasSubstr("jammed"))));
}

TEST_F(InteractionsTest, OverTheUserInterfaceAReleaseOnlyDrops) {
  bool isPopupShown = false;
  touchGate.isPopupShown = [&] { return isPopupShown; };
  Load({{"bin", Fixed(R"("Bin": {})")}, {"cup", Loose()}});
  Carry(Object("cup"), {0, 0});
  isPopupShown = true;
  EXPECT_TRUE(LiftDrops());
  // The popup keeps the bin from swallowing, and no "close" follows either, not even when
  // everything is unloaded.
  EXPECT_THAT(notes(), ElementsAre("bin open"));
  Unload();
  EXPECT_THAT(notes(), ElementsAre("bin open"));
}

TEST_F(InteractionsTest, AStartThatDestroysThingsLeavesNothingOfThemRunning) {
  Load({{"a", Fixed(R"("Bin": {})", 0)}, {"b", Fixed(R"("Bin": {})", 4)}, {"cup", Loose()}, {"pot", Loose("", -3)}});
  PropertyOf<Bin>("a").onNote = [this](const std::string& what) {
    if (what != "open") return;
    Spawning::Destroy(Object("cup"));
    Spawning::Destroy(Object("pot"));
  };
  // Busy bins let both contacts form without starting. Freeing both at once makes them ready
  // together, so the handler of a destroys the pot before b could open for it.
  PropertyOf<Bin>("a").busy = PropertyOf<Bin>("b").busy = true;
  Carry(Object("cup"), {0, 0}, 0);
  Carry(Object("pot"), {4.5f, 0}, 1);
  PropertyOf<Bin>("a").busy = PropertyOf<Bin>("b").busy = false;
  Wait(0.2f);
  EXPECT_THAT(notes(), ElementsAre("a open", "a close"));
}

TEST_F(InteractionsTest, TwoDraggedThingsIgnoreEachOtherAndBlockedOnesMakeNoContact) {
  Load({{"bin", Loose(R"("Bin": {})", 3)}, {"cup", Loose()}, {"locked", Fixed(R"("Bin": {})", 6)}});
  Object("locked").DisableInteractions("test");
  Carry(Object("bin"), {0, 2}, 1);
  Carry(Object("cup"), {0, 2}, 0);
  // The first two carries put bin and cup in one spot, both held; this one takes the cup on to the
  // locked bin. Neither meeting may leave a note.
  HoldAt({6, -0.5f}, 0);
  EXPECT_THAT(notes(), IsEmpty());
}

TEST_F(InteractionsTest, AContactThatCarriesTwoInteractionsStopsBoth) {
  Load({{"a", Loose(R"("Gadget": {})", 0)}, {"b", Loose(R"("Gadget": {})")}});
  Carry(Object("b"), {0.8f, 0});
  Lift();
  Wait(0.3f);
  Carry(Object("a"), {0, 0});
  EXPECT_THAT(TakeNotes(), ElementsAre("a hover", "b hover"));
  HoldAt({-4, 0});
  // One contact holds a hover for each side, and leaving must end both, not only the first.
  EXPECT_THAT(TakeNotes(), ElementsAre("a unhover", "b unhover"));
}

TEST_F(InteractionsTest, AToolWorksOnceItHasBeenHeldInItsZoneLongEnough) {
  Load({{"teeth", Fixed(kZone)}, {"brush", Loose(kTool)}});
  const auto isInUse = PropertyOf<InteractionZone>("teeth").zoneCondition();
  Carry(Object("brush"), {0, 0});
  EXPECT_TRUE(isInUse.value().hasObjectsInZoneCondition);
  // 0.7 seconds inside and 2 outside are more than the delay of 2 in all, yet "done" must not
  // come: time outside does not count.
  Wait(0.7f);
  HoldAt({-4, 0});
  Wait(2);
  EXPECT_THAT(TakeNotes(), ElementsAre("in", "out"));
  EXPECT_FALSE(isInUse.value().hasObjectsInZoneCondition);

  MoveTo({0, -0.5f});
  // The count starts anew on each entry. Had the earlier 0.7 seconds been kept, 0.7 + 1.9 = 2.6
  // would already have brought "done".
  Wait(1.9f);
  EXPECT_THAT(TakeNotes(), ElementsAre("in"));
  // By now it has been inside for 4.9 seconds, more than twice the delay, but "done" is noted
  // once.
  Wait(3);
  EXPECT_TRUE(LiftDrops());
  EXPECT_THAT(TakeNotes(), ElementsAre("done", "out"));
}

// The roles are swapped: the tool stays put and the zone is dragged, with the same result.
TEST_F(InteractionsTest, AZoneCanBeBroughtToItsTool) {
  Load({{"tap", Fixed(kTool)}, {"plate", Loose(kZone)}});
  Carry(Object("plate"), {0, 0});
  EXPECT_THAT(notes(), ElementsAre("in"));
}

TEST_F(InteractionsTest, RestingThingsMeetOnlyIfOneAsksAndOnlyOnePairAtATime) {
  const std::string ball = std::string(kTool) + R"(, "Rolling": {})";
  Load({{"teeth", Fixed(kZone, -4)},
        {"brush", Fixed(kTool, -4)},
        {"goal", Fixed(kZone, 0)},
        {"ball", Fixed(ball, 0)},
        {"otherGoal", Fixed(kZone, 4)},
        {"otherBall", Fixed(ball, 8)}});
  Wait(0.2f);
  Object("otherBall").transform().SetPosition({4, 0, 0});
  Wait(0.2f);
  // Brush and teeth overlap as well, but neither asks to work undragged. The other ball has
  // reached its goal and has to wait, because the first pair is still active.
  EXPECT_THAT(TakeNotes(), ElementsAre("in"));
  Object("ball").transform().SetPosition({0, 3, 0});
  Wait(0.2f);
  // Moving the first ball away ends its pair, and that lets the waiting one start.
  EXPECT_THAT(TakeNotes(), ElementsAre("out", "in"));
}

TEST_F(InteractionsTest, WhoPoursDependsOnWhatStandsThere) {
  Load({{"cup", Loose(R"("Vessel": {})")},
        {"tap", Fixed(R"("Vessel": {"infinite": true})")},
        {"carton", Loose(R"("Vessel": {"infinite": true})")},
        {"spout", Fixed(R"("Vessel": {"runs": true})")},
        {"sealed", Fixed(R"("Vessel": {"takes": false})")}});
  // The dragged cup is filled by a tap that is fixed and infinite and by a spout that runs by
  // itself, but it pours into a carton that is infinite and can itself be dragged.
  for (const auto name : {"tap", "carton", "spout"}) ResolveAndCombineInteractions(CupOver(name))->onTriggerStay();
  EXPECT_THAT(TakeNotes(), ElementsAre("tap pours", "cup pours", "spout pours"));
  EXPECT_FALSE(ResolveAndCombineInteractions(CupOver("sealed")));
}

TEST_F(InteractionsTest, PouringGoesOnInEveryHeldFrameAndStopsWithTheRelease) {
  Load({{"cup", Loose(R"("Vessel": {})")}, {"pot", Fixed(R"("Vessel": {})")}});
  Carry(Object("cup"), {0, 0});
  TakeNotes();
  Step(12);
  // Exactly one pour for each of the twelve frames, none skipped and none doubled.
  EXPECT_THAT(TakeNotes(), testing::AllOf(testing::SizeIs(12), testing::Each("cup pours")));
  EXPECT_TRUE(LiftDrops());
  EXPECT_THAT(TakeNotes(), ElementsAre("cup stops"));
}

TEST_F(InteractionsTest, EveryResolverIsAskedInItsTurn) {
  Load({{"cup", Loose(std::string(kTool) + R"(, "Weighable": {})")},
        {"all", Fixed(std::string(kZone) + R"(, "Gadget": {}, "Bin": {})")}});
  PropertyOf<Gadget>("all").sticker = Sprite::Create(Texture::White());
  const ResolvedInteractions all = *ResolveAndCombineInteractions(CupOver("all"));
  // The names are listed in the order of the flags, which is not the order of starting: the
  // sticker starts before the bin opens. The scale starts without a note, as `AddWeight` does
  // nothing here.
  EXPECT_EQ(FlagsText(all.type), "Weighting, Trashcan, ZoneInteraction, OverlaySprite, ObjectStateController");
  all.onTriggerEnter();
  EXPECT_THAT(notes(), ElementsAre("all sticker", "all open", "in", "all hover"));

  // Neither a busy bin nor a scale keeps what is let go over them.
  PropertyOf<Bin>("all").busy = true;
  EXPECT_EQ(ResolveAndCombineInteractions(CupOver("all"))->onRelease(), OnReleaseResult::ShouldDrop);
  EXPECT_EQ(ResolveAndCombineInteractions({Side("cup"), Side("all"), false})->type, InteractionType::ZoneInteraction);
}

TEST_F(InteractionsTest, ADollAnswersForTheBodyPartThatIsTouched) {
  Load({{"cup", Loose()}, {"mia", Fixed(R"("Doll": {}, "Bin": {})")}});
  for (const auto& [part, name] : EnumMembers<TouchType>()) {
    // Mia is a bin too, but when the doll has no answer the touch is refused and the bin is not
    // tried instead.
    EXPECT_FALSE(TryInteract({Side("mia"), Side("cup"), part}, CupOver("mia")));
  }
  EXPECT_THAT(notes(), ElementsAre("mia left", "mia right", "mia head", "mia whole", "mia body"));
}

TEST_F(InteractionsTest, AThingDoesNotHoverOverWhatItCarries) {
  Load({{"cup", Loose(R"("SnapperHolder": {"_snapTypes": ["A"]})")},
        {"straw", Fixed(R"("Gadget": {}, "Snapper": {"_snapTypes": ["A"]})")}});
  // Shows that the two do interact while apart, so that the refusal below can only come from the
  // snap.
  EXPECT_TRUE(ResolveAndCombineInteractions(CupOver("straw")));
  TrySnap(PropertyOf<ICustomSnapperHolder>("cup"), PropertyOf<ICustomSnapper>("straw"), true);
  EXPECT_FALSE(ResolveAndCombineInteractions(CupOver("straw")));
}

TEST_F(InteractionsTest, AThingThatLiesOnASurfaceMeetsAZoneOnlyIfItSaysSo) {
  for (const bool worksLying : {false, true}) {
    Load({{"table", SnapTest::Table({-5, -4})},
          {"goal", Fixed(kZone, 0)},
          {"ball", Fixed(FormatText(R"({}, "Rolling": {{"lying": {}}})", kTool, worksLying ? "true" : "false"), -5)}});
    PropertyOf<Surface>("table").SnapSomethingToIt(Object("ball"), true);
    // Moves the ball over the goal without taking it off the table, so it still counts as lying
    // there.
    Object("ball").transform().SetPosition({0, 0, 0});
    Wait(0.2f);
    // The one note is "in"; taking the notes also clears them for the second round.
    EXPECT_EQ(TakeNotes().size(), worksLying ? 1u : 0u);
  }
}

}  // namespace
}  // namespace Vozira
