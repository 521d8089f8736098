/*
 * Runs boxes and walls in a Box2D world without gravity and hides the library behind numeric ids.
 * Adding a body stores its id both in a map and in the body itself, so calls find the body by id
 * and contacts find the id by body. Contacts met during a step are only queued as ids, and the
 * owner collects them afterwards, so no caller's code runs while Box2D is stepping.
 */
#include "engine/physics/body_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/physics/box2d_conversions.h"

namespace Engine {
namespace {

// How often the solver goes over velocities and then positions in each step; more passes make
// contacts firmer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

struct BodyWorld::Box2d final : b2ContactListener {
  explicit Box2d(float threshold) : world(b2Vec2(0, 0)), restitutionThreshold(threshold) {
    world.SetAllowSleeping(false);
    world.SetContactListener(this);
  }

  void BeginContact(b2Contact* contact) override {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The world manifold holds valid points only up to the count, so without one the first body's
    // position stands in.
    const b2Vec2 point =
        contact->GetManifold()->pointCount > 0 ? manifold.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
    queued.push_back({IdOf(contact->GetFixtureA()), IdOf(contact->GetFixtureB()), FromBox2d(point)});
  }

  static BodyId IdOf(b2Fixture* fixture) {
    return {static_cast<std::uint32_t>(fixture->GetBody()->GetUserData().pointer)};
  }

  // Throws for an id that is gone or was never given, and so do the getters and setters built on
  // it.
  b2Body& Get(BodyId id) const {
    const auto found = bodies.find(id.value);
    if (found == bodies.end()) throw std::out_of_range("no such body");
    return *found->second;
  }

  BodyId Add(const b2BodyDef& bodyDef, const b2FixtureDef& fixtureDef) {
    // Counting up before use makes the first id 1, which leaves 0 to mean no body.
    const BodyId id{++lastId};
    b2BodyDef withId = bodyDef;
    withId.userData.pointer = id.value;
    b2Body* body = world.CreateBody(&withId);
    body->CreateFixture(&fixtureDef);
    bodies.emplace(id.value, body);
    return id;
  }

  b2World world;
  float restitutionThreshold;
  // The world owns the bodies, so an entry must go together with its body or it would dangle.
  std::unordered_map<std::uint32_t, b2Body*> bodies;
  std::uint32_t lastId = 0;
  std::vector<ContactStart> queued;
};

BodyWorld::BodyWorld(float restitutionThreshold) : _box2d(std::make_unique<Box2d>(restitutionThreshold)) {}

BodyWorld::~BodyWorld() = default;

BodyId BodyWorld::AddBox(const BoxBodyDef& def) {
  // Raised before anything is derived from it, so that a side of 0 cannot make the density below
  // divide by zero.
  const Vector2 size{std::max(def.size.x, kMinimumSide), std::max(def.size.y, kMinimumSide)};
  b2BodyDef bodyDef;
  bodyDef.type = b2_dynamicBody;
  bodyDef.position = ToBox2d(def.position);
  bodyDef.angle = def.angle;
  bodyDef.linearDamping = def.linearDamping;
  bodyDef.angularDamping = def.angularDamping;
  b2PolygonShape shape;
  shape.SetAsBox(size.x / 2, size.y / 2);
  b2FixtureDef fixtureDef;
  fixtureDef.shape = &shape;
  fixtureDef.density = def.mass / (size.x * size.y);
  fixtureDef.friction = def.friction;
  fixtureDef.restitution = def.restitution;
  fixtureDef.restitutionThreshold = _box2d->restitutionThreshold;
  const BodyId id = _box2d->Add(bodyDef, fixtureDef);
  // Set after the fixture exists, because creating one makes Box2D work out the mass again from
  // density. A mass of 3 with sides 2 and 4 gives 3 * (4 + 16) / 12 = 5.
  b2MassData mass{.mass = def.mass, .center = b2Vec2(0, 0), .I = def.mass * (size.x * size.x + size.y * size.y) / 12};
  _box2d->Get(id).SetMassData(&mass);
  return id;
}

// The definition's default type is static, so impulses and velocities have no effect on a wall.
// Its restitution stays 0, yet boxes still bounce, since Box2D takes the larger value of the two.
BodyId BodyWorld::AddWall(Vector2 center, Vector2 size) {
  b2BodyDef bodyDef;
  bodyDef.position = ToBox2d(center);
  b2PolygonShape shape;
  shape.SetAsBox(std::max(size.x, kMinimumSide) / 2, std::max(size.y, kMinimumSide) / 2);
  b2FixtureDef fixtureDef;
  fixtureDef.shape = &shape;
  fixtureDef.restitutionThreshold = _box2d->restitutionThreshold;
  return _box2d->Add(bodyDef, fixtureDef);
}

void BodyWorld::Remove(BodyId body) {
  const auto found = _box2d->bodies.find(body.value);
  if (found == _box2d->bodies.end()) return;
  _box2d->world.DestroyBody(found->second);
  _box2d->bodies.erase(found);
}

bool BodyWorld::Contains(BodyId body) const { return _box2d->bodies.contains(body.value); }

Vector2 BodyWorld::Position(BodyId body) const { return FromBox2d(_box2d->Get(body).GetPosition()); }
float BodyWorld::Angle(BodyId body) const { return _box2d->Get(body).GetAngle(); }
Vector2 BodyWorld::Velocity(BodyId body) const { return FromBox2d(_box2d->Get(body).GetLinearVelocity()); }
float BodyWorld::AngularVelocity(BodyId body) const { return _box2d->Get(body).GetAngularVelocity(); }

void BodyWorld::Teleport(BodyId body, Vector2 position, float angle) {
  _box2d->Get(body).SetTransform(ToBox2d(position), angle);
}

void BodyWorld::SetVelocity(BodyId body, Vector2 velocity) { _box2d->Get(body).SetLinearVelocity(ToBox2d(velocity)); }

void BodyWorld::SetAngularVelocity(BodyId body, float radiansPerSecond) {
  _box2d->Get(body).SetAngularVelocity(radiansPerSecond);
}

void BodyWorld::ApplyImpulse(BodyId body, Vector2 impulse) {
  _box2d->Get(body).ApplyLinearImpulseToCenter(ToBox2d(impulse), true);
}

void BodyWorld::ApplyAngularImpulse(BodyId body, float impulse) {
  _box2d->Get(body).ApplyAngularImpulse(impulse, true);
}

void BodyWorld::ApplyTorque(BodyId body, float torque) { _box2d->Get(body).ApplyTorque(torque, true); }

void BodyWorld::Step(float seconds) { _box2d->world.Step(seconds, kVelocityIterations, kPositionIterations); }

// Leaves the queue empty, so each start is handed out once. A body may have been removed since, so
// check an id with Contains before using it.
std::vector<ContactStart> BodyWorld::TakeContactStarts() { return std::exchange(_box2d->queued, {}); }

}  // namespace Engine
