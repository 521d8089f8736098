#pragma once

#include <string>

#include "engine/content/fields.h"
#include "game/objects/custom_interactable.h"
#include "support/game_test.h"

namespace Vozira {

/// A property that notes each step of its life, and fails at the one that it is told to.
class Probe : public ISerializedInteractable {
 public:
  void Describe(Fields& fields) override {
    fields.Add("name", _name);
    fields.Add("failsAt", _failsAt);
  }
  void Initialize(ObjectInit& init) override {
    ISerializedInteractable::Initialize(init);
    Note("init");
  }
  void PostLoad(const PostLoadInitCommonArgs&) override { Note("postLoad"); }

 protected:
  void Note(const std::string& step) const {
    if (step == _failsAt) throw Exception(_name + " failed");
    GameTest::notes().push_back(_name + " " + step);
  }

 private:
  std::string _name;
  std::string _failsAt;
};

/// A probe that asks for both loops.
class BusyProbe final : public Probe, public IUpdatable, public IFixedUpdatable {
 public:
  void Update() override { Note("update"); }
  void FixedUpdate() override { Note("fixed"); }
};

/// A house whose things can have probes.
class ProbedGameTest : public GameTest {
 protected:
  ProbedGameTest() { types().Add<ISerializedInteractable, Probe, BusyProbe>(); }

  static std::vector<std::string> TakeNotes() { return std::exchange(notes(), {}); }
};

}  // namespace Vozira
