#pragma once

#include <span>
#include <vector>

#include "engine/async/task.h"
#include "engine/particles/particle_settings.h"
#include "engine/render/renderer.h"

namespace Engine {

/// One speck of an effect, in the world's space or the emitter's.
struct Particle {
  float lifeShare() const { return InverseLerp(0, lifetime, age); }

  Vector2 position;
  Vector2 velocity;
  float angle = 0;
  float spin = 0;
  float size = 1;
  Color color;
  float age = 0;
  float lifetime = 0;
  AssetRef<Sprite> sprite;
};

/// Whether a call reaches the active particle systems below this one too.
enum class WithChildren : bool { No, Yes };

/// Emits, moves and draws small sprites, at its transform's z. It costs nothing while it does not play, and switching
/// it off stops it and removes its particles.
class ParticleSystem final : public Renderer {
 public:
  ParticleSettings& settings() { return _settings; }
  const ParticleSettings& settings() const { return _settings; }

  /// Starts the duration anew, unless it is looping already. The first particles come later in the frame, so they
  /// take what is set after this call.
  void Play(WithChildren children = WithChildren::Yes);
  /// Ends the emission. The particles live out their time.
  void Stop(WithChildren children = WithChildren::Yes);
  /// Removes the particles that are alive.
  void Clear() { _particles.clear(); }

  /// From `Play` until the emission has ended and the last particle has died.
  bool isPlaying() const { return _isRunning || !_particles.empty(); }
  /// From `Play` until its duration has run out or it is stopped, whether or not the emission is switched on.
  bool isRunning() const { return _isRunning; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  /// Oldest first.
  std::span<const Particle> particles() const { return _particles; }

  /// A hidden system plays on.
  bool isVisible() const { return _isVisible; }
  void SetVisible(bool isVisible) { _isVisible = isVisible; }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;

 protected:
  Rect WorldRect() const override;

 private:
  void ForEach(WithChildren children, void (ParticleSystem::*action)());
  void Start();
  void EndEmission() { _isRunning = false; }
  Task<> Simulate();
  void MoveParticles(float seconds);
  void RunEmitter(float seconds);
  int CountBursts(float from, float to) const;
  void Emit(Vector2 worldShift);
  Vector2 DrawWorldPosition() const;
  float SizeOf(const Particle& particle) const;

  ParticleSettings _settings;
  bool _isVisible = true;

  bool _isRunning = false;  ///< Its duration is running, whether or not the emission is switched on.
  float _time = 0;          ///< Within the duration.
  float _owed = 0;          ///< The fraction of a particle that the rates have built up.
  Option<Vector2> _lastPosition;
  std::vector<Particle> _particles;
  TaskSlot _simulation;
};

}  // namespace Engine
