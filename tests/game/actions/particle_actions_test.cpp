/*
 * Plays particle actions from lists written as JSON on a stage object, then checks which particle
 * systems the scene holds, how they are set and how long a run lasts. Stage builds the lists, and
 * Run or RunAt starts one of them by its index. SecondsOf sees a run through and returns its
 * length, while a test that looks at the middle of a run keeps the Task and moves time on itself.
 * The templates cover two cases: a puff that ends by itself and a rain that loops until something
 * stops it.
 */
#include "effect_test.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace Vozira {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class ParticleActionsTest : public EffectTest {
 protected:
  ParticleActionsTest() {
    // One burst of three at time 0, each living 0.5 s, so the effect is over well within a wait of
    // 0.6 s. Blue differs from the red of a run and from white, which shows where a colour came
    // from.
    AddFile("puff.json", R"({"components": {"ParticleSystem": {"duration": 0.1, "bursts": [[0, 3]],
                                                               "startLifetime": 0.5, "startColor": "#0000FF"}}})");
    AddFile("rain.json",
            R"({"components": {"ParticleSystem": {"loop": true, "rateOverTime": 30, "shape": "Sprite"}}})");
    particlesPoolFields = R"({"_particleData": {"PoofParticle": "puff"}})";
  }

  // Searches the scene anew at each call. The pointers are good only while their systems exist, so
  // call it again after time has passed.
  std::vector<ParticleSystem*> effects() const { return scene().FindComponents<ParticleSystem>(); }
};

TEST_F(ParticleActionsTest, ALoopFollowsItsTargetAndFadesOutBeforeItIsRemoved) {
  Stage(R"({"targeted": [[{"type": "SpawnParticlesAt", "_particleSystemTemplate": "rain", "_offset": [0, 1, 0]}],
                         [{"type": "DestroySpawnedParticlesAt", "_particleSystemTemplate": "rain"}]]})",
        R"("SpriteRenderer": {})");
  // A loop is spawned in an immediate run too, unlike the single puff in the next test.
  SecondsOf(RunAt(stage->transform(), 0, kImmediate));
  stage->transform().SetPosition({3, 0, 0});
  Wait(2);
  ASSERT_THAT(effects(), SizeIs(1));
  // The stage moved to x = 3 after the spawn, and the offset of 1 in y still applies: (3, 0, 0) +
  // (0, 1, 0).
  EXPECT_EQ(effects()[0]->transform().position(), Vector3(3, 1, 0));
  EXPECT_EQ(effects()[0]->settings().shapeRenderer, &Get<SpriteRenderer>());

  // The removing list is held up while the particles fade, and the effect is gone by the time it
  // ends.
  EXPECT_NEAR(SecondsOf(RunAt(stage->transform(), 1)), 1, 0.08);
  EXPECT_THAT(effects(), IsEmpty());
}

TEST_F(ParticleActionsTest, ASingleEffectIsSkippedInARestoreWaitsToBeSeenAndRemovesItself) {
  Stage(
      R"({"targeted": [[{"type": "SpawnParticlesAt", "_particleSystemTemplate": "puff", "_useColorFromCode": true}]]})");
  SecondsOf(RunAt(stage->transform(), 0, kImmediate));
  EXPECT_EQ(stage->childCount(), 0);

  // An inactive target keeps the run pending. Nothing is skipped: the effect appears within two
  // steps of the stage becoming active.
  stage->SetActive(false);
  const Task<bool> run = RunAt(stage->transform(), 0, {.colorOverride = Color::kRed});
  Wait(1);
  EXPECT_FALSE(run.isDone());
  stage->SetActive(true);
  Step(2);
  ASSERT_THAT(effects(), SizeIs(1));
  EXPECT_EQ(effects()[0]->particles()[0].color, Color::kRed);
  // No action removes the puff. Its particles have died after 0.5 s, and its object must have left
  // the stage by then.
  Wait(0.6f);
  EXPECT_EQ(stage->childCount(), 0);
}

TEST_F(ParticleActionsTest, AtTheEndOfItsDurationOneKindVanishesAndTheOtherDiesOut) {
  Stage(R"({"targeted": [[{"type": "SpawnParticlesAt", "_particleSystemTemplate": "rain", "_hasDuration": true}]],
            "plain": [[{"type": "SpawnParticles", "_particleSystemTemplate": "rain", "_hasDuration": true,
                        "_target": "."}]]})");
  EXPECT_NEAR(SecondsOf(RunAt(Vector3(1, 2, 3), 0)), 1, 0.04);
  EXPECT_THAT(effects(), IsEmpty());
  EXPECT_NEAR(SecondsOf(Run(0)), 1, 0.04);
  // The run is over but the system is still there, because its last particles live on for up to
  // about a second more. The targeted kind above leaves nothing at the same moment.
  EXPECT_THAT(effects(), SizeIs(1));
  Wait(1.1f);
  EXPECT_THAT(effects(), IsEmpty());
}

TEST_F(ParticleActionsTest, APooledPoofHoldsItsListOnlyAtAPoint) {
  Stage(R"({"targeted": [[{"type": "PlayParticleFromParticlePool", "_particleType": "PoofParticle", "_transform": "."}],
      [{"type": "PlayParticleFromParticlePool", "_transform": ".", "_isNonSkippable": false}],
      [{"type": "PlayParticleFromParticlePool", "_transform": ".", "_isNonSkippable": false, "_duration": 2}]]})");
  SecondsOf(RunAt(Vector3(2, 3, 9), 0, kImmediate));
  EXPECT_THAT(effects(), IsEmpty());

  const Task<bool> run = RunAt(Vector3(2, 3, 9), 0);
  // The handle is kept to check further down that the next run reuses this very system.
  const Handle poof = effects().at(0);
  // The depth of the point is dropped: z = 9 becomes 0.
  EXPECT_EQ(poof->transform().position(), Vector3(2, 3, 0));
  // A pooled effect starts white when the run brings no colour, although its template is blue.
  EXPECT_EQ(poof->settings().startColor.color, Color::kWhite);
  EXPECT_NEAR(SecondsOf(run), 0.85, 0.03);

  // With a transform as target the same action takes no time, whereas at a point it took 0.85 s.
  EXPECT_EQ(SecondsOf(RunAt(stage->transform(), 0)), 0);
  EXPECT_EQ(poof, effects().at(0));
  EXPECT_EQ(SecondsOf(RunAt(Vector3(0), 1)), 0);
  // A duration of its own holds up the list even though the action is marked skippable.
  EXPECT_NEAR(SecondsOf(RunAt(Vector3(0), 2)), 2, 0.03);
}

TEST_F(ParticleActionsTest, ASystemOfTheSceneTakesTheRunsColourOnlyWhenAskedTo) {
  Stage(R"({"targeted": [[{"type": "EnableParticlesEmissions", "_particleSystems": ["."], "_enable": false},
                          {"type": "ChangeParticleProperties", "_particleSystem": ".", "_startLifeTime": [2, 3]}],
      [{"type": "EnableParticleEmission", "_particleSystem": ".", "_useColorFromCode": true}],
      [{"type": "PlayParticleInteraction", "_particleSystem": ".", "_useColorFromCode": true, "_hasDuration": true}]]})",
        R"("ParticleSystem": {"playOnEnable": false, "loop": true})");
  // A reference to the live settings, so the checks below see what each run has changed.
  const ParticleSettings& settings = Get<ParticleSystem>().settings();
  SecondsOf(RunAt(Vector3(0), 0, {.colorOverride = Color::kRed}));
  EXPECT_FALSE(settings.emission);
  EXPECT_EQ(settings.startLifetime, ParticleValue(2, 3));
  // The run carried red, but neither action of this list asks for the run's colour.
  EXPECT_EQ(settings.startColor.color, Color::kWhite);

  SecondsOf(RunAt(Vector3(0), 1, {.colorOverride = Color::kRed}));
  EXPECT_TRUE(settings.emission);
  EXPECT_EQ(settings.startColor.color, Color::kRed);

  SecondsOf(RunAt(Vector3(0), 2, {.isImmediate = true, .colorOverride = Color::kBlue}));
  EXPECT_EQ(settings.startColor.color, Color::kBlue);
  // An immediate run passes on the colour without starting the system.
  EXPECT_FALSE(Get<ParticleSystem>().isPlaying());
  const Task<bool> run = RunAt(Vector3(0), 2);
  EXPECT_TRUE(Get<ParticleSystem>().isPlaying());
  EXPECT_NEAR(SecondsOf(run), 1, 0.03);
  EXPECT_FALSE(Get<ParticleSystem>().isPlaying());
}

}  // namespace
}  // namespace Vozira
