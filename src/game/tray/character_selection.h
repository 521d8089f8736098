/*
 * Keeps the tray's designer-set references and passes each frame's update through _onUpdate to the
 * CharacterSelectionInit that runs the tray. That class is a friend and reads these private fields
 * directly.
 */
#pragma once

#include <memory>

#include "game/tray/character_selection_settings.h"
#include "game/tray/tray_layout.h"
#include "game/world/audio_container.h"
#include "game/world/storage_tray_panel.h"

namespace Vozira {

class CharacterSelectionInit;

/// The storage tray's part of the HUD: its buttons, and what designers set.
class CharacterSelection final : public Component, public IStorageTrayPanel {
 public:
  using Init = CharacterSelectionInit;

  CharacterSelection();
  ~CharacterSelection() override;

  void Describe(Fields& fields) override;
  IStorageTray& Initialize(const StorageTrayArgs& args) override;
  void OnUpdate() override { _onUpdate.Push(); }

 private:
  friend class CharacterSelectionInit;

  AssetRef<CharacterSelectionSettings> _settings;
  Handle<Entity> _buttonsContainer;
  Handle<CharacterSelectionButton> _buttonTemplate;
  Handle<Image> _background;
  Handle<UIButton> _button;
  Handle<SwayTweenManagerV2> _openCloseTweenManager;
  TrayLayoutSettings _layout;
  float _itemsScale = 0.85f;
  AssetRef<AudioContainer> _storeAudio;

  Subject2<> _onUpdate;
  // Its constructor takes a reference back to this component. Being declared last, it is destroyed
  // before the fields that it reads.
  std::unique_ptr<Init> _init;
};

}  // namespace Vozira
