/*
 * Plays particles at the transform of a scene thing and counts the instances that result, active
 * or not, to show when the pool makes a new one and when it uses an old one again. The template
 * file and the pool's fields are set up ahead of `Load`.
 */
#include "engine/particles/particle_system.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::SizeIs;

class ParticlesPoolTest : public GameTest {
 protected:
  ParticlesPoolTest() {
    AddFile("poof.json", R"({"components": {"ParticleSystem": {}}})");
    particlesPoolFields = R"({"_particleData": {"PoofParticle": "poof"}})";
    Load({{"bin", Thing("{}", R"({"position": [1, 2, 30], "scale": 2})")}});
  }

  void Play(ParticleType type, const ParticleOptions& options = {}) {
    commonArgs().particlesPool.PlayParticleAtTransform(Object("bin").transform(), type, options);
  }

  std::vector<ParticleSystem*> Instances(Inactive inactive) const {
    return scene().FindComponents<ParticleSystem>(inactive);
  }
};

TEST_F(ParticlesPoolTest, InstancesAreUsedAgainAndKeepNothingOfTheirLastPlay) {
  Play(ParticleType::PoofParticle, {.worldPosition = Vector2(7, 8), .duration = 0.5f, .color = Color::kRed});
  Play(ParticleType::PoofParticle, {.color = Color::kRed});
  // The pool's fields list no foam, so three plays give two instances.
  Play(ParticleType::FoamParticle);
  ASSERT_THAT(Instances(Inactive::Skip), SizeIs(2));
  EXPECT_EQ(Instances(Inactive::Skip)[0]->transform().position(), Vector3(7, 8, 30));
  EXPECT_EQ(Instances(Inactive::Skip)[0]->settings().startColor.color, Color::kRed);

  Wait(0.8f);
  EXPECT_THAT(Instances(Inactive::Skip), SizeIs(1));
  Wait(0.1f);
  EXPECT_THAT(Instances(Inactive::Skip), SizeIs(0));

  Play(ParticleType::PoofParticle);
  // Counting inactive ones too shows that this play took a finished instance instead of making a
  // third.
  EXPECT_THAT(Instances(Inactive::Include), SizeIs(2));
  const ParticleSystem& again = *Instances(Inactive::Skip).at(0);
  EXPECT_TRUE(again.isPlaying());
  EXPECT_EQ(again.settings().startColor.color, Color::kWhite);
  EXPECT_EQ(again.transform().position(), Vector3(1, 2, 30));
}

TEST_F(ParticlesPoolTest, AnInstanceThatDiedWithItsObjectIsDropped) {
  Play(ParticleType::PoofParticle);
  Spawning::Destroy(Object("bin"));
  Wait(1);

  // The bin is gone, so another transform has to carry the next play. A count of one means that
  // the lost instance was replaced and not handed out again.
  commonArgs().particlesPool.PlayParticleAtTransform(managers().transform(), ParticleType::PoofParticle);

  EXPECT_THAT(Instances(Inactive::Include), SizeIs(1));
}

}  // namespace
}  // namespace Vozira
