/*
 * Drives a BodyWorld on its own, without entities or colliders. Each test adds bodies to a fresh
 * world, gives them a velocity, impulse or torque, and reads the outcome back through their ids.
 * Contacts and torque take effect through Step, while impulses and removals are read back without
 * one.
 */
#include <gmock/gmock.h>

#include "engine/physics/body_world.h"

namespace Engine {
namespace {

constexpr float kStep = 0.02f;

TEST(BodyWorldTest, MassAndInertiaComeFromTheBoxNotItsDensity) {
  struct Case {
    Vector2 size;
    float mass;
    float expectedInertia;
  };
  // Inertia is mass * (w² + h²) / 12, so a 1 by 2 box of mass 3 gets 3 * 5 / 12 = 1.25. The empty
  // size is expected to act like 0.05 by 0.05, whose squares add up to 0.005.
  for (const Case& c :
       {Case{{1, 2}, 3, 3 * 5 / 12.0f}, Case{{0, 0}, 2, 2 * 0.005f / 12}, Case{{4, 0.5f}, 1, 16.25f / 12}}) {
    BodyWorld world;
    const BodyId box = world.AddBox({.size = c.size, .mass = c.mass});
    world.ApplyImpulse(box, {1, 0});
    world.ApplyAngularImpulse(box, 1);
    EXPECT_FLOAT_EQ(world.Velocity(box).x, 1 / c.mass);
    EXPECT_NEAR(world.AngularVelocity(box), 1 / c.expectedInertia, 1e-3f / c.expectedInertia);
  }
}

TEST(BodyWorldTest, NothingFallsOrSleeps) {
  BodyWorld world;
  const BodyId box = world.AddBox({.position = {1, 1}});
  world.SetVelocity(box, {0.001f, 0});
  // 500 steps of 0.02 make 10 seconds, so a speed of 0.001 must carry the box from 1 to 1.01.
  for (int i = 0; i < 500; ++i) world.Step(kStep);
  EXPECT_FLOAT_EQ(world.Position(box).y, 1);
  EXPECT_NEAR(world.Position(box).x, 1.01f, 1e-4f);
}

TEST(BodyWorldTest, ASlowDrifterBouncesOffAWallAndTheContactComesAfterTheStep) {
  BodyWorld world;
  const BodyId wall = world.AddWall({2, 0}, {0.2f, 4});
  const BodyId box = world.AddBox({.size = {0.5f, 0.5f}, .restitution = 1});
  world.SetVelocity(box, {0.3f, 0});
  std::vector<ContactStart> contacts;
  // The gap of 1.65 shrinks by 0.006 a step, so contact is due after about 275 steps.
  for (int i = 0; i < 400 && contacts.empty(); ++i) {
    world.Step(kStep);
    contacts = world.TakeContactStarts();
  }
  ASSERT_EQ(contacts.size(), 1u);
  const bool boxFirst = contacts[0].first == box;
  EXPECT_EQ(boxFirst ? contacts[0].second : contacts[0].first, wall);
  EXPECT_NEAR(contacts[0].point.x, 1.9f, 0.02f);
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_LT(world.Velocity(box).x, -0.25f);
  EXPECT_TRUE(world.TakeContactStarts().empty());
}

TEST(BodyWorldTest, ATorqueActsForOneStepAndATeleportKeepsTheMotion) {
  BodyWorld world;
  const BodyId box = world.AddBox({});
  world.SetVelocity(box, {1, 0});
  world.ApplyTorque(box, 6);
  world.Step(kStep);
  const float spin = world.AngularVelocity(box);
  // A default box has inertia 2 / 12, so torque 6 over one step gives 36 * 0.02 = 0.72.
  EXPECT_FLOAT_EQ(spin, 6 / (2 / 12.0f) * kStep);
  world.Step(kStep);
  EXPECT_FLOAT_EQ(world.AngularVelocity(box), spin);

  world.Teleport(box, {5, 5}, 1);
  EXPECT_EQ(world.Position(box), Vector2(5, 5));
  EXPECT_FLOAT_EQ(world.Angle(box), 1);
  EXPECT_FLOAT_EQ(world.Velocity(box).x, 1);
}

TEST(BodyWorldTest, ARemovedBodyIsGoneForGood) {
  BodyWorld world;
  const BodyId first = world.AddBox({});
  world.Remove(first);
  world.Remove(first);
  const BodyId second = world.AddBox({});
  EXPECT_FALSE(world.Contains(first));
  EXPECT_NE(first, second);
  EXPECT_THROW(world.Position(first), std::out_of_range);
}

}  // namespace
}  // namespace Engine
