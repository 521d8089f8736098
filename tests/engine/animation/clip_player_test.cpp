/*
 * Plays clips on a small entity and checks the fields they write, the events they send and what is
 * left once they stop, fade or lose their entity. Make builds a Lamp and a ClipPlayer with a child
 * called Arm, and keeps pointers to the lamp and the arm's transform; Quarters then advances time
 * in steps of 0.25 s. The arm starts away from the origin, so a value returned to rest can be told
 * from one that was set to zero.
 */
#include "engine/animation/clip_player.h"

#include <gmock/gmock.h>

#include "engine/animation/register.h"
#include "engine/content/fields.h"
#include "engine/render/register.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Has a field of each kind, and notes the events that it gets.
struct Lamp final : Component, IAnimationEventListener {
  // The names given here are the ones that tracks use after the component's name, as in
  // "Lamp.rays".
  void Describe(Fields& fields) override {
    fields.Add("color", color);
    fields.Add("rays", rays);
    fields.Add("label", label);
  }
  void OnFieldsChanged() override { ++changes; }
  void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }

  Color color = Color::kRed;
  int rays = 0;
  std::string label = "rest";
  int changes = 0;
  std::vector<std::string> events;
};

class ClipPlayerTest : public EngineTest {
 protected:
  // The three clips differ in what they drive: slide and far move the arm, while spin only turns
  // it. In a fade between them each one lacks something the other has.
  ClipPlayerTest() {
    RegisterAnimation(types());
    types().AddComponents<Lamp>();
    AddFile("clips.json", R"({"type": "AnimationClip", "assets": {
        "slide": {"tracks": {"Arm:position.x": [[0, 0], [1, 4]]}, "events": [[0, "first"], [1, "last"]]},
        "spin": {"loop": true, "tracks": {"Arm:rotation": [[0, 0], [1, 360]]}, "events": [[0.5, "half"]]},
        "far": {"loop": true, "tracks": {"Arm:position.x": 20}}}})");
  }

  // The arm's rest position is (1, 2, 3), so an x of 1 in the tests below can mean that no clip
  // drives it.
  static std::string With(std::string_view fields) {
    return fmt::format(R"({{"components": {{"Lamp": {{}}, "ClipPlayer": {{{}}}}},
                            "children": {{"Arm": {{"position": [1, 2, 3]}}}}}})",
                       fields);
  }

  // Replaces lamp and arm with those of the new entity. Both point into that entity, so they must
  // not be used once it is destroyed.
  ClipPlayer& Make(std::string_view fields = R"("clips": ["clips#slide", "clips#spin", "clips#far"])") {
    Entity& entity = Build(With(fields));
    lamp = entity.GetComponent<Lamp>();
    arm = &entity.Find("Arm")->transform();
    return entity.RequireComponent<ClipPlayer>();
  }

  void Quarters(int count) { Step(count, 0.25f); }

  Lamp* lamp = nullptr;
  Transform* arm = nullptr;
};

TEST_F(ClipPlayerTest, DrivesAnyFieldAndOnlyTheNumbersThatAreWritten) {
  Make(R"("playOnEnable": true, "clip": {"tracks": {
      "Arm:offset": [[0, [0, 0]], [1, [4, 8]]], "Arm:scale": [[0, 1], [1, [5, 9], "InQuad"]],
      "Arm:active": [[0, true], [0.75, false]], "Lamp.color.a": [[0, 1], [1, 0]], "Lamp.rays": [[0, 0], [1, 7.2]],
      "Lamp.label": [[0, "a"], [0.5, "b"]], "Lamp.enabled": false}})");
  Quarters(2);
  // The offset adds to the rest position: half way it is (2, 4), and z keeps its 3.
  EXPECT_EQ(arm->localPosition(), Vector3(3, 6, 3));
  // InQuad turns 0.5 into 0.25, so x is 1 + 4 * 0.25 and y is 1 + 8 * 0.25; a single number as key
  // stands for both.
  EXPECT_EQ(arm->localScale(), Vector3(2, 3, 1));
  EXPECT_TRUE(arm->entity().activeSelf());
  EXPECT_EQ(lamp->color, Color(1, 0, 0, 0.5f));
  // Half of 7.2 is 3.6, which is rounded for a whole-number field and not cut off to 3.
  EXPECT_EQ(lamp->rays, 4);
  EXPECT_EQ(lamp->label, "b");
  EXPECT_FALSE(lamp->enabled());
  EXPECT_GT(lamp->changes, 0);
  Quarters(1);
  EXPECT_FALSE(arm->entity().activeSelf());

  // The clip still has tracks for the arm, and playing on without it must not log an error.
  arm->entity().DestroyNow();
  Quarters(1);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ClipPlayerTest, AClipEndsOnItsLastPoseAndSendsEachEventOnce) {
  ClipPlayer& player = Make();
  EXPECT_FALSE(player.Play("missing"));
  // The second round shows that playing a finished clip starts it from the beginning and sends its
  // events again. The list is emptied after each round, so each counts only its own.
  for (int round = 0; round < 2; ++round) {
    player.Play();
    Quarters(3);
    EXPECT_EQ(arm->localPosition().x, 3);
    EXPECT_TRUE(player.isPlaying());
    Quarters(1);
    EXPECT_FALSE(player.isPlaying());
    Quarters(2);
    EXPECT_EQ(arm->localPosition().x, 4);
    EXPECT_THAT(std::exchange(lamp->events, {}), ElementsAre("first", "last"));
  }
}

TEST_F(ClipPlayerTest, ALoopRunsEitherWayAtItsOwnSpeed) {
  ClipPlayer& player = Make();
  player.FindState("spin")->SetSpeed(-1);
  player.Play("spin");
  // Nine frames back are 2.25 turns, which end at 270 degrees and pass the event at half a turn
  // twice.
  Quarters(9);
  EXPECT_EQ(arm->localAngle(), 270);
  EXPECT_THAT(lamp->events, ElementsAre("half", "half"));
}

TEST_F(ClipPlayerTest, ACrossFadeBlendsAndReturnsWhatTheNewClipLacksToRest) {
  ClipPlayer& player = Make();
  player.Play("far");
  Quarters(1);
  player.CrossFade("spin", 1);
  Quarters(1);
  // A quarter into the fade, spin has a weight of 0.25. It has no position track, so the arm's
  // rest value of 1 stands in for it; the angle likewise mixes with a rest of 0.
  EXPECT_EQ(arm->localPosition().x, 0.75f * 20 + 0.25f * 1);
  EXPECT_EQ(arm->localAngle(), 0.25f * 90);
  Quarters(3);
  EXPECT_FALSE(player.FindState("far")->isPlaying());
  EXPECT_EQ(arm->localPosition().x, 1);

  // With the fade over, no playing clip drives the position, so a value set from outside stays.
  arm->SetLocalPosition({7, 0, 0});
  Quarters(1);
  EXPECT_EQ(arm->localPosition().x, 7);
}

TEST_F(ClipPlayerTest, PosesWhileStoppedAndEvenWhileInactive) {
  ClipPlayer& player = Make();
  player.Play();
  player.entity().SetActive(false);
  EXPECT_FALSE(player.isPlaying());
  // Setting the time poses the arm at once, even while inactive, and sends none of the events it
  // jumps over.
  player.SetNormalizedTime(1);
  player.entity().SetActive(true);
  Quarters(2);
  EXPECT_EQ(arm->localPosition().x, 4);
  EXPECT_THAT(lamp->events, IsEmpty());

  player.Play();
  Quarters(1);
  EXPECT_EQ(arm->localPosition().x, 1);
}

// As culling or a storey left behind switches the entity off half way through: a clip that plays once shows where it
// was going, without the events it skips, and one that is held at a moment stays as it stood.
TEST_F(ClipPlayerTest, SwitchedOffOnTheWayAClipThatPlaysOnceShowsItsEnd) {
  struct Case {
    const char* clip;
    float speed;
    float x;
    float angle;
  };
  for (const Case& each : {Case{"slide", 1, 4, 0}, Case{"slide", -1, 0, 0}, Case{"slide", 0, 2, 0}}) {
    ClipPlayer& player = Make();
    player.FindState(each.clip)->SetSpeed(each.speed);
    // Played backwards, the clip has to begin at its end. Play keeps a time set beforehand, so the
    // one with no speed is held at 0.5 s, where x is 2.
    if (each.speed <= 0) player.FindState(each.clip)->SetNormalizedTime(each.speed < 0 ? 1 : 0.5f);
    player.Play(each.clip);
    Quarters(1);
    const std::vector<std::string> eventsBefore = lamp->events;
    player.entity().SetActive(false);
    // Read while the entity is still off, since the final pose has to show from the moment of
    // switching off and not only after its return.
    const float x = arm->localPosition().x;
    const float angle = arm->localAngle();
    player.entity().SetActive(true);
    Quarters(4);
    EXPECT_EQ(x, each.x) << each.clip << " at speed " << each.speed;
    EXPECT_EQ(angle, each.angle) << each.clip << " at speed " << each.speed;
    EXPECT_EQ(arm->localPosition().x, x) << each.clip << " at speed " << each.speed;
    EXPECT_EQ(arm->localAngle(), angle) << each.clip << " at speed " << each.speed;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(lamp->events, eventsBefore) << each.clip << " at speed " << each.speed;
    player.entity().DestroyNow();
  }
}

// A loop, as a lit lamp's swing, waits where it stood while its entity is off, and goes on from there once it is back,
// also after a cross-fade cut short; another that is fading out is gone by then.
TEST_F(ClipPlayerTest, SwitchedOffALoopWaitsAndPlaysOnOnceBack) {
  for (const bool isFading : {false, true}) {
    ClipPlayer& player = Make();
    player.Play(isFading ? "far" : "spin");
    Quarters(1);
    if (isFading) player.CrossFade("spin", 1);
    Quarters(1);
    player.entity().SetActive(false);
    EXPECT_FALSE(player.isPlaying());
    const float angle = arm->localAngle();
    Quarters(2);
    EXPECT_EQ(arm->localAngle(), angle);
    player.entity().SetActive(true);
    EXPECT_TRUE(player.isPlaying()) << (isFading ? "faded" : "alone");
    Quarters(1);
    // Alone, spin stood at 180 degrees after two frames and goes on to 270. In the faded case it
    // had played for one frame, so it goes from 90 to 180, now at full weight.
    EXPECT_NEAR(arm->localAngle(), isFading ? 180 : 270, 0.01f) << (isFading ? "faded" : "alone");
    EXPECT_NEAR(arm->localPosition().x, 1, 0.01f) << (isFading ? "faded" : "alone");
    EXPECT_FALSE(player.FindState("far")->isPlaying());
    player.entity().DestroyNow();
  }
}

TEST_F(ClipPlayerTest, SwapsSpritesAndPutsBackTheFirst) {
  RegisterRender(types());
  AddFile("face.sheet", R"({"pages": [{"file": "atlas.png", "size": [8, 8]}],
                            "sprites": {"shut": {"rect": [0, 0, 4, 4]}, "open": {"rect": [4, 0, 4, 4]}}})");
  Entity& face = Build(R"({"components": {"SpriteRenderer": {"sprite": "face#shut"}, "ClipPlayer": {"clips": {
      "Talk": {"length": 1, "tracks": {"SpriteRenderer.sprite": [[0, "face#open"], [0.5, null]]}}, "Quiet": {}}}}})");
  auto& player = face.RequireComponent<ClipPlayer>();
  // Held by reference, so each check below sees what the renderer has at that moment.
  const AssetRef<Sprite>& sprite = face.RequireComponent<SpriteRenderer>().sprite();

  player.Play("Talk");
  Quarters(1);
  EXPECT_EQ(sprite->name(), "open");
  Quarters(1);
  EXPECT_FALSE(sprite);
  // Quiet has no sprite track, so the sprite from before Talk comes back, although Talk left it
  // empty.
  player.Play("Quiet");
  Quarters(1);
  EXPECT_EQ(sprite->name(), "shut");
}

TEST_F(ClipPlayerTest, TheContentCheckNamesATrackThatFitsNothing) {
  int count = 0;
  for (const std::string track :
       {R"("Leg:rotation": 1)", R"("Arm:rotatoin": 1)", R"("Lamp.colour": "#ffffff")", R"("Lamp.rays": [1, 2])",
        R"("Lamp.label": true)", R"("scale": [[0, 1], [1, "x"]])"}) {
    const std::string path = fmt::format("wrong{}.json", ++count);
    AddFile(path, With(R"("clip": {"tracks": {)" + track + "}}"));
    // The text between the first two quotes is the track's path, such as Leg:rotation, and the one
    // error has to name it.
    EXPECT_THAT(content().Check(path), ElementsAre(HasSubstr(track.substr(1, track.find('"', 1) - 1))));
  }
}

}  // namespace
}  // namespace Engine
