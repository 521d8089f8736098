/*
 * Builds particle systems from JSON, steps time and counts or samples the particles. Steps of a
 * quarter second let many of the expected counts be worked out by hand, and a fixed seed makes the
 * colour draws repeatable. The last test goes all the way to drawn pixels.
 */
#include "engine/particles/particle_system.h"

#include "core/random.h"
#include "engine/particles/particle_switches.h"
#include "engine/particles/register.h"
#include "support/drawing_test.h"

namespace Engine {
namespace {

class ParticleSystemTest : public DrawingTest {
 protected:
  ParticleSystemTest() { RegisterParticles(types()); }

  ParticleSystem& Make(std::string_view fields, Entity* parent = nullptr) {
    // The fields stand alone between the braces, so they take no trailing comma.
    return Build(fmt::format(R"({{"components": {{"ParticleSystem": {{{}}}}}}})", fields), {.parent = parent})
        .RequireComponent<ParticleSystem>();
  }

  // A quarter is exact in binary, so the steps add up to whole seconds without drift.
  void Quarters(int count) { Step(count, 0.25f); }
};

TEST_F(ParticleSystemTest, PlaysUntilItsLastParticleDies) {
  ParticleSystem& system = Make(R"("rateOverTime": 8, "bursts": [[0, 5], [0.5, 10]], "startLifetime": 2)");
  EXPECT_TRUE(system.isPlaying());
  Quarters(1);
  // 8 a second for a quarter second makes 2, and the burst at 0 adds 5.
  EXPECT_EQ(system.particleCount(), 2 + 5);
  Quarters(7);
  // Emission has ended after one second, with 8 by rate and 5 + 10 by burst. With 2 seconds to
  // live the last ones die by 3 seconds: playing after 11 quarters, over after 12.
  EXPECT_EQ(system.particleCount(), 8 + 15);
  Quarters(3);
  EXPECT_TRUE(system.isPlaying());
  Quarters(1);
  EXPECT_FALSE(system.isPlaying());

  system.Play();
  Quarters(1);
  EXPECT_EQ(system.particleCount(), 2 + 5);
  system.entity().SetActive(false);
  system.Play();
  EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, ALoopBurstsOnceInEachRoundUpToItsLimit) {
  ParticleSystem& system =
      Make(R"("loop": true, "duration": 0.3, "bursts": [[0, 1]], "startLifetime": 99, "maxParticles": 20)");
  Wait(2.9f);
  // Rounds start at 0, 0.3 and so on to 2.7, which makes 10. After 11.9 seconds there would be 40
  // but for the limit, as none dies before 99 seconds.
  EXPECT_EQ(system.particleCount(), 10);
  Wait(9);
  EXPECT_EQ(system.particleCount(), 20);
}

TEST_F(ParticleSystemTest, TheEmissionSwitchReachesDirectChildrenAndDoesNotStop) {
  constexpr std::string_view kSteady = R"("loop": true, "rateOverTime": 4)";
  ParticleSystem& system = Make(kSteady);
  system.entity().CreateChild("Plain");
  ParticleSystem& child = Make(kSteady, &system.entity());
  ParticleSystem& grandchild = Make(kSteady, &child.entity());

  Misc::EnableEmission(system, false);
  Quarters(2);
  EXPECT_EQ(system.particleCount() + child.particleCount(), 0);
  // Two levels down, the switch does not reach: 4 a second for half a second.
  EXPECT_EQ(grandchild.particleCount(), 2);
  EXPECT_TRUE(system.isPlaying());

  system.Stop(WithChildren::No);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_TRUE(child.isPlaying());
  system.Stop();
  // Stopped by way of its parents, it plays on until its particles have died.
  EXPECT_TRUE(grandchild.isPlaying());
  Quarters(4);
  EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(ParticleSystemTest, AMovingEmitterLeavesAnEvenTrail) {
  ParticleSystem& system = Make(R"("loop": true, "rateOverDistance": 1)");
  system.transform().SetPosition({50, 0, 0});
  Step();
  EXPECT_EQ(system.particleCount(), 0) << "being placed is no move";
  system.transform().SetPosition({54, 0, 0});
  Step();
  ASSERT_EQ(system.particleCount(), 4);
  // 4 units at 1 a unit: at 51, 52, 53 and 54 along the way, not in a heap at the end.
  for (float x = 51; const Particle& particle : system.particles()) EXPECT_EQ(particle.position, Vector2(x++, 0));
}

TEST_F(ParticleSystemTest, EachColourModeDrawsFromItsOwnRange) {
  const std::tuple<const char*, float, float> cases[] = {
      {R"("#ff0000")", 1, 1},
      {R"({"gradient": ["#000000", "#ff0000"]})", 0.5f, 0.5f},
      {R"({"colorMin": "#330000", "colorMax": "#990000"})", 0.2f, 0.6f},
      {R"({"gradientMin": ["#000000"], "gradientMax": ["#000000", "#ff0000"]})", 0, 0.5f},
      {R"({"mode": "RandomColor", "gradient": ["#000000", "#ff0000"]})", 0, 1}};
  Random::Seed(1);
  for (const auto& [color, least, most] : cases) {
    // The burst falls halfway through the system's second, so a gradient from black to red gives
    // 0.5. Hex 33 and 99 are 51 and 153 of 255, or 0.2 and 0.6.
    ParticleSystem& system = Make(fmt::format(R"("bursts": [[0.5, 200]], "startColor": {})", color));
    Quarters(3);
    ASSERT_EQ(system.particleCount(), 200);
    const auto [low, high] = std::ranges::minmax(system.particles(), {}, [](const Particle& p) { return p.color.r; });
    EXPECT_NEAR(low.color.r, least, 0.05f) << color;
    EXPECT_NEAR(high.color.r, most, 0.05f) << color;
  }
}

TEST_F(ParticleSystemTest, ASpriteShapesTheEmitter) {
  auto& renderer = Entity::Create("Cake").AddComponent<SpriteRenderer>();
  renderer.SetSprite(PlainSprite());
  renderer.transform().SetPosition({9, 9, 0});
  renderer.transform().SetLocalScale({4, 1, 1});
  ParticleSystem& system = Make(R"("bursts": [[0, 200]], "shape": "Sprite")");
  system.settings().shapeRenderer = renderer;
  Step();

  const Bounds covered = system.bounds();
  EXPECT_TRUE(renderer.bounds().Contains(covered.min()) && renderer.bounds().Contains(covered.max()));
  EXPECT_GT(covered.size.x, 3);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesWhereTheyFlewInTheirOwnSpace) {
  AddCamera();
  for (const bool worldSpace : {true, false}) {
    ParticleSystem& system = Make(R"("bursts": [[0, 1]], "direction": 0, "spread": 0, "startSpeed": 32,
        "startColor": "#ffff00", "colorOverLifetime": ["#00ffff"], "sizeOverLifetime": [[0, 2]])");
    system.settings().sprites = {PlainSprite()};
    system.settings().worldSpace = worldSpace;
    system.transform().SetPosition({-16, 0, 0});
    Quarters(3);
    system.transform().SetPosition({-16, 3, 0});

    const Pixmap picture = Screenshot();
    // Yellow times cyan leaves green. The emitter moved up by 3 after the flight: in world space
    // the particle stays at 0, otherwise it goes along.
    EXPECT_THAT(PixelAt(picture, {0.8f, 0}), IsColor(worldSpace ? 0x00FF00 : 0));
    EXPECT_THAT(PixelAt(picture, {0.8f, 3}), IsColor(worldSpace ? 0 : 0x00FF00));
    // Keeps this round's particle out of the next picture.
    system.SetVisible(false);
  }
}

}  // namespace
}  // namespace Engine
