// The pieces of the scene that the storage tray works with. They hold references and pass events on.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/trigger_listener.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/interaction/storage_tray.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {

/// Reports the parts of objects that enter and leave a box of the tray.
class CharacterSelectionTriggers final : public TriggerListener {
 public:
  /// A part of the object has entered or left.
  struct Contact {
    bool entered = false;
    Handle<ObjectInit> object;
  };

  void Describe(Fields& fields) override;
  void OnTriggerEnter(Collider& other) override { Report(true, other); }
  void OnTriggerExit(Collider& other) override { Report(false, other); }

  BoxCollider& collider() const { return *_collider; }
  IRxObservable2<Contact> onTrigger() const { return _onTriggerSubject; }

 private:
  void Report(bool entered, const Collider& other);

  Handle<BoxCollider> _collider;
  Subject2<Contact> _onTriggerSubject;
};

/// Stands beside a scroll view, and says when a finger begins (true) and ends (false) a drag of it.
class ScrollViewEvents final : public Component, public IDragHandler {
 public:
  void OnBeginDrag(const PointerEvent&) override { _subject.Push(true); }
  void OnEndDrag(const PointerEvent&) override { _subject.Push(false); }

  IRxObservable2<bool> dragEvents() const { return _subject; }

 private:
  Subject2<bool> _subject;
};

/// The part of the tray that rides on the game camera, among the sprites.
struct CharacterSelectionWorldCanvasPart final : Component {
  void Describe(Fields& fields) override;

  Handle<ScrollView> scrollRect;
  Handle<RectTransform> contents;
  /// Its entity also has a CharacterSelectionTriggers.
  Handle<CharacterSelectionSurfaceCollider> surfaceCollider;
  Handle<CharacterSelectionTriggers> triggerCollider;
  Handle<SwayTweenManagerV2> openCloseTweenManager;
  Handle<ScrollViewEvents> scrollViewEvents;
};

/// The button of one tab.
class CharacterSelectionButton final : public Component {
 public:
  /// What it shows and does.
  struct Data {
    AssetRef<Sprite> icon;
    UIButton::Data button;
  };

  void Describe(Fields& fields) override;
  void Apply(const Data& data, const ITracker& tracker);

 private:
  Handle<Image> _iconActive;
  Handle<Image> _iconInactive;
  Handle<UIButton> _button;
};

}  // namespace Vozira
