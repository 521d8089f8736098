/*
 * Checks the doll's face: blinking, eating, drinking, and which emotion wins when several are
 * asked for. The constructor adds the things and enters the doll, so each test starts with her in
 * the room. Timing is measured by stepping frames until a state or a sound turns up, and the audio
 * log shows which clips were played, looped or stopped. Only the test of foreground and background
 * swaps in sounds that last.
 */
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/particles/particle_system.h"
#include "game/characters/doll_test.h"
#include "game/liquids/register.h"
#include "game/objects/capabilities/edibles.h"
#include "support/food_test.h"

namespace Vozira {
namespace {

using enum CharacterEmotionsLoop;
using enum ExpressionType;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Makes sounds that last a second.
class SlowAudio final : public IAudioManager {
  struct Sound final : IAudioTrackControl {
    void PlayOnce() override {}
    void PlayLoop() override {}
    void PauseAudio() override {}
    void StopAudio() override {}
    // The second counts from this call, whether or not anything was played.
    Task<> WaitUntilSilent() override { return Delay(1); }
    void Dispose() override {}
  };

  std::shared_ptr<IAudioTrackControl> CreateAudio(Transform&, const AudioContainer&, const AudioOverrides&) override {
    return std::make_shared<Sound>();
  }
};

/// Something red to eat.
constexpr std::string_view kSnack = R"("Food": {"_foodColor": "#ff0000", "_snapCollider": ".", "_dragCollider": ".",
  "_mainCollider": "."})";

class FaceTest : public WithFoodSettings<DollTest> {
 protected:
  FaceTest() {
    RegisterLiquids(types());
    AddThing("bun", StackableWith(kSnack), kSpotOnTop);
    AddThing("wax", DraggableWith(kSnack), DescriptionPatch(R"({"_canBeDestroyed": false})"));
    // The juice can be given to the container type C, which is the doll's own _selfContainerType.
    AddThing("juice", DraggableWith(R"("LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "A",
      "_canGiveTo": ["C"], "_liquidFillType": {"type": "EmptyLiquidFill"}, "_automaticallyFillWith": "A",
      "_endPouringActions": [{"type": "Note", "text": "stops"}]})"));
    Enter();
  }

  CharacterEmotionsController& emotions() const { return doll().head().emotions(); }

  /// Steps until the test holds, and gives the seconds that this took.
  float SecondsUntil(const std::function<bool()>& test) {
    // Gives 0 if the test holds already. After 600 frames it gives up without failing, so the
    // caller has to check the number.
    int frames = 0;
    for (; !test() && frames < 600; ++frames) Step();
    return static_cast<float>(frames) * kFrameSeconds;
  }

  float SecondsUntilHeard(std::string sound) {
    // Looks through all that was played so far, so a sound that was heard earlier gives 0.
    return SecondsUntil([&] { return std::ranges::count(audio.played, sound) > 0; });
  }

  SlowAudio slowAudio;
};

TEST_F(FaceTest, Blinks) {
  const Entity& opened = Part("Opened").entity();
  const Entity& closed = Part("Closed").entity();
  // Starts at a closing, so that the first span measured below is a whole one.
  SecondsUntil([&] { return closed.activeSelf(); });
  for (int blink = 0; blink < 10; ++blink) {
    // Closed for 0.09 to 0.27 seconds, then open for 0.98 to 6.02.
    EXPECT_NEAR(SecondsUntil([&] { return opened.activeSelf() && !closed.activeSelf(); }), 0.18f, 0.09f);
    EXPECT_NEAR(SecondsUntil([&] { return closed.activeSelf() && !opened.activeSelf(); }), 3.5f, 2.52f);
  }
  doll().head().eyes().SetEyesState(CharacterEyesState::Closed);
  // Longer than the closed span of a blink, so a normal blink would have opened the eyes again.
  Wait(1);
  EXPECT_TRUE(closed.activeSelf());
}

TEST_F(FaceTest, EatsAWholeStack) {
  ObjectInit& bun = Offer("bun", kHead);
  EXPECT_EQ(face(), Open);
  HoldAt(kAside);
  EXPECT_EQ(face(), NeutralBackground);

  SnapOnto(bun, "bun");
  HoldAt(kHead - Vector2(0, 1));
  Lift();
  // One sound serves the whole stack of two.
  EXPECT_THAT(audio.played, ElementsAre("Eat.wav"));
  const auto crumbs = doll().entity().GetComponentsInChildren<ParticleSystem>();
  EXPECT_THAT(crumbs, SizeIs(2));
  Wait(0.2f);
  EXPECT_LT(bun.transform().localScale().x, 0.2f);
  Wait(0.1f);
  EXPECT_THAT(Things("bun"), IsEmpty());
  EXPECT_NEAR(SecondsUntilHeard("Positive.wav"), 1, 0.05f);
}

TEST_F(FaceTest, DropsFoodThatCannotBeDestroyed) {
  const ObjectInit& wax = Give("wax", kHead);
  Wait(1.5f);
  EXPECT_TRUE(wax.IsSnappedToSurface());
  EXPECT_EQ(face(), NeutralBackground);
  EXPECT_THAT(audio.played, IsEmpty());
}

TEST_F(FaceTest, DrinksUntilTheGlassIsEmpty) {
  Offer("juice", kHead);
  // She drinks while the glass is held to her; the test lets go only after the smile.
  EXPECT_NEAR(SecondsUntilHeard("stop Drink.wav"), 3.8f, 0.2f);
  EXPECT_NEAR(SecondsUntilHeard("Positive.wav"), 0.5f, 0.03f);
  Lift();
  Wait(1.5f);
  EXPECT_THAT(audio.played, ElementsAre("loop Drink.wav", "stop Drink.wav", "Positive.wav"));
  EXPECT_THAT(notes(), testing::Contains("stops"));
  EXPECT_TRUE(Object("juice").IsSnappedToSurface());
}

TEST_F(FaceTest, ABackgroundWaitsForTheForeground) {
  emotions().PostLoadInit(slowAudio);
  emotions().Emote(Eat, NoLoop, 0.2f);
  emotions().Emote(Positive, NoLoop);
  emotions().Emote(TalkBackground, LoopOnlyAnimation);
  // Positive has displaced Eat and lasts one second with SlowAudio: at 0.9 it still shows, and at
  // 1.05 the waiting talk has taken over.
  Wait(0.9f);
  EXPECT_EQ(face(), Positive);
  Wait(0.15f);
  EXPECT_EQ(face(), TalkBackground);
  EXPECT_EQ(WornOn("Mouth"), "open");
  Wait(0.1f);
  EXPECT_EQ(WornOn("Mouth"), "shut");
}

TEST_F(FaceTest, ASoundlessBackgroundIsShownOnce) {
  emotions().Emote(NeutralBackground, NoLoop);
  // Open has no sound in kDoll, so when played once it ends at once and the background returns.
  emotions().Emote(Open, NoLoop);
  EXPECT_EQ(face(), NeutralBackground);

  emotions().Lock(true);
  emotions().Emote(Open, LoopOnlyAnimation);
  EXPECT_EQ(face(), NeutralBackground);
}

}  // namespace
}  // namespace Vozira
