/*
 * Brings a component's hooks in line with its own flag, its entity's activity and its retirement.
 * `Refresh` compares these with the recorded state, so repeated calls run nothing twice.
 */
#include "engine/scene/component.h"

#include <utility>

#include "core/log.h"
#include "engine/scene/entity.h"
#include "engine/scene/runtime.h"

namespace Engine {

Transform& Component::transform() const { return _entity->transform(); }

const std::string& Component::name() const { return _entity->name(); }

void Component::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_isCreated) Refresh();
}

void Component::Destroy() { Runtime::Current()._doomedComponents.emplace_back(this); }

void Component::Refresh() {
  if (!_isCreated && !_isRetired && _entity->activeInHierarchy()) {
    // Set before the hook, which may itself lead back here.
    _isCreated = true;
    Log::Guard([this] { OnCreate(); });
  }
  const bool shouldRun = _isCreated && _enabled && !_isRetired && _entity->activeInHierarchy();
  if (shouldRun == _isRunning) return;
  _isRunning = shouldRun;
  Runtime::Current().Schedule(*this);
  Log::Guard([this] { _isRunning ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
  if (std::exchange(_isRetired, true)) return;
  // With `_isRetired` set this can only switch off, so `OnDisable` precedes `OnDestroy`.
  Refresh();
  if (_isCreated) Log::Guard([this] { OnDestroy(); });
  _lifetime.End();
}

}  // namespace Engine
