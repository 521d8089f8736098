#pragma once

#include "core/callback_list.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// An overlay that asks for patience. It gives way by itself to the full-screen promo.
class Loader final : public InstanceSceneBehaviour<Loader> {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

  void Open() { m_Root->SetActive(true); }
  void Close() { m_Root->SetActive(false); }

 private:
  Handle<Entity> m_Root;
  CallbackToken _onPromoOpened{};
};

}  // namespace Brimvale
