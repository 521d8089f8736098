/*
 * Puts a doll into a room and checks her body: the depth of its parts, the animator values set by
 * dragging, animations and zones, and the foam of a sponge. Enter has to come first, since doll,
 * Part and animator refer to the doll it brings in. Changes of layer weight take time, so some
 * checks follow a short wait.
 */
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "game/characters/doll_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using BodyTest = DollTest;

TEST_F(BodyTest, PartsAreStackedInHundredths) {
  Enter();
  // Layer 0 lies 42 hundredths deep, so a greater depth is further back. The back hair is likewise
  // 35 hundredths behind the face.
  EXPECT_NEAR(doll().Depth(0), 0.42f, 1e-5f);
  EXPECT_NEAR(Part("HairBack").position().z - Part("Face").entity().Find("Face")->transform().position().z, 0.35f,
              1e-4f);
  EXPECT_NEAR(Part("body_Torso").position().z, Part("body_Pelvis").position().z, 1e-5f);

  // A number beyond the layers gives depth 0 and one logged error.
  EXPECT_EQ(doll().Depth(121), 0);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Recursion depth exceeded")));
}

TEST_F(BodyTest, EveryArmPoseDrawsEachPartOnce) {
  Enter();
  // A multiset keeps repeated entries, so a part drawn twice or left out by a pose makes the
  // comparison fail. Sorting by pointer leaves the order itself out of it.
  const auto partsOf = [](const Skeleton& skeleton) {
    std::multiset<Transform*> parts;
    for (const Skeleton::Sortable& entry : skeleton.GetLayerOrder({})) parts.insert(entry.transform);
    return parts;
  };
  Skeleton skeleton = doll().GetSkeleton();
  const auto atRest = partsOf(skeleton);
  // Ten entries have no transform. They are counted too, so a pose may not lose them.
  EXPECT_EQ(atRest.count(nullptr), 10u);
  for (const auto& pose : EnumMembers<LayerOrder>()) {
    skeleton.SetLayerOrder(pose.value);
    EXPECT_EQ(partsOf(skeleton), atRest) << pose.name;
  }
}

TEST_F(BodyTest, LimbsSwingWithTheDrag) {
  Enter();
  Carry(doll(), {0, -2});
  EXPECT_EQ(Weight("Dragging"), 1);
  // Eight moves of 0.5 to the right and 0.1 down, enough for the swing to settle at full strength
  // sideways and a slight pull downwards.
  for (int step = 1; step <= 8; ++step)
    MoveTo({0.5f * static_cast<float>(step), -2.5f - 0.1f * static_cast<float>(step)});
  EXPECT_NEAR(animator().GetFloat("DragHorizontal"), 1, 0.01f);
  EXPECT_NEAR(animator().GetFloat("DragVertical"), -0.4f, 0.05f);
  Lift();
  Wait(0.3f);
  // The layer has faded out 0.3 s after she is let go.
  EXPECT_EQ(Weight("Dragging"), 0);
}

/// Her hands stand out beside her body, and her head in front of it: a finger on any of them lifts her as one on her
/// body does, and does not fall through to the room behind her.
TEST_F(BodyTest, EachPartOfHerPicksHerUp) {
  Enter();
  for (const Vector2& at : {kLeftHand, kRightHand, kHead}) {
    SCOPED_TRACE(FormatText("at {}, {}", at.x, at.y));
    Press(at);
    EXPECT_TRUE(doll().draggable().IsDragged());
    Lift();
    // Gives her time to settle after the drop before the next point is pressed.
    Wait(1);
  }
}

TEST_F(BodyTest, ALayerPlaysOneAnimationAndUnknownNamesChangeNothing) {
  Enter();
  AnimationStateController& animations = doll().animationController();
  animations.PlayAnimation("Seat/Sit");
  animations.PlayAnimation("Seat/Lie");
  // An unknown animation in a known layer, a layer without an animation, an unknown layer and an
  // empty name. Each logs one error and leaves "Lie" playing.
  for (const char* name : {"Seat/Fly", "Seat", "Sky/Fly", ""}) animations.PlayAnimation(name);
  EXPECT_THAT(log.TakeErrors(), testing::SizeIs(4));
  Wait(0.3f);
  // Sitting and lying share the layer "Seat", so the later one replaces the earlier.
  EXPECT_FALSE(animator().GetBool("Sit"));
  EXPECT_TRUE(animator().GetBool("Lie"));
  EXPECT_EQ(Weight("Seat"), 1);
}

TEST_F(BodyTest, KicksInAFootballZone) {
  Enter();
  const ZoneTypes pitch{Marker<ZoneTypeObject>::Named("B")};
  PropertyOf<IZoneEntering>("ann").EnterZone(pitch);
  EXPECT_TRUE(animator().GetBool("Kick"));
  PropertyOf<IZoneEntering>("ann").LeaveZone(pitch);
  EXPECT_FALSE(animator().GetBool("Kick"));
}

TEST_F(BodyTest, ASpongeFoamsOnlyOnTheBody) {
  AddThing("sponge", DraggableWith(R"("ZoneEntering": {"_zoneData": [{"_zones": ["A"]}]})"));
  Enter();
  // Counts the particle systems below the doll, so foam that belongs to the sponge or the room
  // does not enter into it.
  const auto foamCount = [this] { return doll().entity().GetComponentsInChildren<ParticleSystem>().size(); };
  // Beside her body, where a second of rubbing must leave no foam.
  Offer("sponge", {0.7f, -2.5f});
  Wait(1);
  EXPECT_EQ(foamCount(), 0u);
  MoveTo({0, -3.5f});
  Wait(1);
  EXPECT_EQ(foamCount(), 4u);
  HoldAt(kAside);
  Wait(1);
  // Held aside, the sponge adds no more, and the foam already on her stays.
  EXPECT_EQ(foamCount(), 4u);
}

TEST_F(BodyTest, ASceneDollIsNamedWithoutItsPrefix) {
  Enter();
  // The new doll takes everything from ann, so her name can come only from that of the entity,
  // less "Character_".
  Load({{"Character_Bea", R"({"extends": "things/ann"})"}});
  EXPECT_EQ(Object("Character_Bea").GetObjectName(), "Bea");
}

}  // namespace
}  // namespace Vozira
