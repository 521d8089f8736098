#pragma once

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/entity.h"

namespace Vozira {

/// A lantern of the start scene. A touch lights it or puts it out, and it is the same at the next start.
class StartLantern final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  std::string settingKey() const { return "start" + name() + "Lit"; }
  bool IsAt(Vector2 screenPoint) const;
  void Toggle();
  Task<> Swing();

  Handle<Entity> _light;
  Handle<AudioSource> _chime;
  TaskSlot _swing;
};

/// Ends the app at the back key.
class QuitOnBack final : public Component {
 public:
  void OnUpdate() override;
};

}  // namespace Vozira
