/*
 * Runs a particle effect from its start to the death of its last particle. Start resets the clock
 * and launches Simulate, which in each frame moves the old particles, emits new ones and marks the
 * bounds as stale, until isPlaying turns false. WorldRect and Draw read the same particle list.
 * Positions in it are in the world's or the emitter's space as `worldSpace` says, so changing that
 * setting gives living particles another meaning.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_time.h"

namespace Engine {
namespace {

Vector2 UnitAt(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

/// How far the sprite's corners are from its pivot.
float ReachOf(const Sprite& sprite) {
  const Rect bounds = sprite.bounds();
  // Takes the larger distance on each axis: bounds from (-1, -2) to (3, 1) give (3, 2), a reach of
  // about 3.6.
  return Magnitude(glm::max(glm::abs(bounds.min()), glm::abs(bounds.max())));
}

}  // namespace

void ParticleSystem::Play(WithChildren children) { ForEach(children, &ParticleSystem::Start); }

void ParticleSystem::Stop(WithChildren children) { ForEach(children, &ParticleSystem::EndEmission); }

void ParticleSystem::ForEach(WithChildren children, void (ParticleSystem::*action)()) {
  if (children == WithChildren::No) return (this->*action)();
  for (ParticleSystem* system : entity().GetComponentsInChildren<ParticleSystem>()) (system->*action)();
}

void ParticleSystem::Describe(Fields& fields) {
  Renderer::Describe(fields);
  _settings.Describe(fields);
  fields.Add("visible", _isVisible);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (_settings.playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // Cancelled along with the clear, so that no simulation goes on while disabled and a later start
  // begins without old particles.
  _simulation.Cancel();
  _isRunning = false;
  _particles.clear();
}

void ParticleSystem::Start() {
  if (!isActiveAndEnabled() || (_isRunning && _settings.loop)) return;
  // Set before the task starts, because Simulate ends at once if isPlaying is false.
  _isRunning = true;
  _time = _owed = 0;
  // Forgets the old place, so that a move made between two plays does not count towards
  // `rateOverDistance`.
  _lastPosition = None;
  // A restart while particles still live keeps the running task; a second one would move them
  // twice a frame.
  if (!_simulation.isRunning()) _simulation.Start(lifetime(), Simulate());
}

Task<> ParticleSystem::Simulate() {
  while (isPlaying()) {
    co_await Yield(Phase::AfterLateUpdate);
    // Old particles move before new ones are made, so a new one is first drawn at age 0 where it
    // was emitted.
    MoveParticles(Time::deltaTime());
    if (_isRunning) RunEmitter(Time::deltaTime());
    InvalidateBounds();
  }
}

void ParticleSystem::MoveParticles(float seconds) {
  // Exponential decay makes the drag independent of the frame rate: at drag 2, one step of 0.5 s
  // keeps about 0.37 of the speed, and so do two steps of 0.25 s.
  const float speedKept = std::exp(-_settings.drag * seconds);
  for (Particle& particle : _particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + _settings.gravity * seconds) * speedKept;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmitter(float seconds) {
  const Vector2 position = transform().position();
  const Vector2 moved = position - std::exchange(_lastPosition, position).GetOrElse(position);
  const float until = _time + seconds;
  // The last frame of a single run earns only the time that is left: with duration 1 and `_time`
  // 0.95, a frame of 0.1 s counts as 0.05. `until` is taken before this cut, so the clock still
  // passes the end.
  if (!_settings.loop) seconds = std::min(seconds, std::max(_settings.duration - _time, 0.f));

  if (_settings.emission) {
    _owed += _settings.rateOverTime * seconds + _settings.rateOverDistance * Magnitude(moved);
    const int count = std::min(FloorToInt(_owed), _settings.maxParticles);
    // Keeps just the fraction: 3.7 owed makes 3 particles and leaves 0.7. What the cap held back
    // is dropped, not made later.
    _owed -= std::floor(_owed);
    // Strung along the frame's move, so that a fast emitter leaves a trail and not heaps.
    for (int i = count - 1; i >= 0; --i) Emit(-moved * (static_cast<float>(i) / static_cast<float>(count)));
    for (int left = CountBursts(_time, until); left > 0; --left) Emit({0, 0});
  }

  _time = until;
  if (_time < _settings.duration) return;
  _isRunning = _settings.loop;
  // The remainder carries into the next round, so 1.05 of 1 goes on at 0.05. The check avoids a
  // fmod by zero, whose NaN would stay in the clock.
  if (_settings.duration > 0) _time = std::fmod(_time, _settings.duration);
}

int ParticleSystem::CountBursts(float from, float to) const {
  int count = 0;
  for (const auto& [time, size] : _settings.bursts) {
    // A frame can cross the end of a round. With duration 1, a frame from 0.95 to 1.05 also takes
    // a burst at 0.02, and the next frame starts at 0.05 and does not repeat it.
    const bool isDueInNextRound = _settings.loop && time < to - _settings.duration;
    // The start is included and the end is not, so a burst on the border of two frames fires once.
    if ((from <= time && time < to) || isDueInNextRound) count += size;
  }
  return count;
}

// `worldShift` matters only in world space. For four particles RunEmitter passes 3/4, 1/2, 1/4 and
// none of the move backwards, so the last appears at the emitter.
void ParticleSystem::Emit(Vector2 worldShift) {
  // Holds for bursts too; what exceeds the limit is lost.
  if (particleCount() >= _settings.maxParticles) return;
  // RunEmitter advances `_time` only after emitting, so all particles of a frame share the
  // progress at its start.
  const float progress = InverseLerp(0, _settings.duration, _time);
  Vector2 position = DrawWorldPosition();
  Vector2 heading = UnitAt(_settings.direction + _settings.spread * Random::Range(-0.5f, 0.5f));
  if (_settings.worldSpace) {
    position += worldShift;
    // Normalised again, so that the emitter's scale does not change the start speed.
    heading = Normalized(Vector2(transform().TransformVector({heading, 0})));
  } else {
    position = transform().InverseTransformPoint({position, transform().position().z});
  }

  const auto& sprites = _settings.sprites;
  _particles.push_back({
      .position = position,
      .velocity = heading * _settings.startSpeed.Draw(progress),
      .angle = _settings.startRotation.Draw(progress),
      .spin = _settings.spin.Draw(progress),
      .size = _settings.startSize.Draw(progress),
      .color = _settings.startColor.Draw(progress),
      .lifetime = _settings.startLifetime.Draw(progress),
      .sprite = sprites.empty() ? nullptr : sprites[Random::Range(0, static_cast<int>(sprites.size()))],
  });
}

Vector2 ParticleSystem::DrawWorldPosition() const {
  const Affine& toWorld = transform().localToWorld();
  switch (_settings.shape) {
    // The circle has radius 1, so the halving makes `shapeSize` the full width: 4 reaches from -2
    // to 2 before the transform.
    case EmitterShape::Ellipse: return toWorld.Point(Random::InsideUnitCircle() * _settings.shapeSize / 2.f);
    case EmitterShape::Box:
      return toWorld.Point(Vector2{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)} * _settings.shapeSize);
    case EmitterShape::Sprite: {
      if (!_settings.shapeRenderer) return toWorld.origin;
      const Bounds bounds = _settings.shapeRenderer->bounds();
      return Vector2(bounds.center) + Random::InsideUnitCircle() * Vector2(bounds.extents());
    }
  }
  throw ExhaustiveMatchError(_settings.shape);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return particle.size * SampleKeys(_settings.sizeOverLifetime.keys, particle.lifeShare(), 1.f);
}

Rect ParticleSystem::WorldRect() const {
  // Without particles the limits below would stay infinite.
  if (_particles.empty()) return ToWorld({});
  Vector2 min(kInfinity);
  Vector2 max(-kInfinity);
  for (const Particle& particle : _particles) {
    // A circle around the pivot holds the sprite at any angle. A particle without a sprite adds
    // only its position.
    const float reach = particle.sprite ? ReachOf(*particle.sprite) * std::abs(SizeOf(particle)) : 0;
    min = glm::min(min, particle.position - reach);
    max = glm::max(max, particle.position + reach);
  }
  const Rect around = Rect::FromMinMax(min, max);
  return _settings.worldSpace ? around : ToWorld(around);
}

void ParticleSystem::Draw(DrawList& list) {
  if (!_isVisible) return;
  const Affine space = _settings.worldSpace ? Affine() : transform().localToWorld();
  DrawState state = drawState();
  for (const Particle& particle : _particles) {
    if (!particle.sprite) continue;
    const Sprite& sprite = *particle.sprite;
    state.texture = sprite.texture().get();
    list.Use(state);

    // The up axis is this one turned by 90 degrees: angle 90 and size 2 give (0, 2) for right and
    // (-2, 0) for up.
    const Vector2 right = UnitAt(particle.angle) * SizeOf(particle);
    const Affine frame{.x = {right, 0}, .y = {-right.y, right.x, 0}, .origin = {particle.position, 0}};
    const Color tint = _settings.colorOverLifetime.Evaluate(particle.lifeShare());
    list.AddQuad(space * frame, sprite.bounds(), sprite.uv(), particle.color * tint);
  }
}

}  // namespace Engine
