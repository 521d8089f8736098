#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "engine/tweening/tween_handle.h"
#include "game/interaction/capped_queue.h"
#include "game/world/camera_settings.h"
#include "game/world/floor.h"
#include "game/world/game_camera.h"

namespace Vozira {

class ClearView;
class ObjectInit;

/// The camera in the child's hands, on one storey: it follows a finger, glides on after it, and springs back from
/// beyond the borders. Wherever it comes to rest, it moves aside, as little as it can, where something to pick up
/// would lie under a control of the screen, and looks again once what lay near one has stood still, as after the
/// wobble of the furniture under it at a tap. Whatever it has set in motion ends with it.
class CameraUserControlBehaviour {
 public:
  /// Where the tray stands, and with it the buttons of the screen.
  enum class Tray { Shut, Open, Moving };
  static Tray TrayNow(const ClearView* view);

  /// Where the storey is entered, the view moves aside at once, before it is seen. Where its place was chosen while
  /// the tray stood otherwise (`trayWhenChosen`), as before the way to another storey, it looks again once the tray is
  /// still.
  CameraUserControlBehaviour(IGameCamera& camera, const Floor& floor, const CameraSettings& settings,
                             bool isEntering = false, Option<Tray> trayWhenChosen = None);
  CameraUserControlBehaviour(const CameraUserControlBehaviour&) = delete;
  CameraUserControlBehaviour& operator=(const CameraUserControlBehaviour&) = delete;
  ~CameraUserControlBehaviour() { _snapBack.Kill(); }

  // These take the finger's world x.
  void TouchDown(float x);
  void TouchHeld(float x);
  void TouchUp();

  /// Once in each frame. The view glides on, and once it is at rest it moves aside if it must, unless it may not
  /// (while a finger carries something, or the view is locked), which it then does when it may.
  void Glide(bool mayMoveAside);
  /// Moves by that much, but not past the border ahead, after what a finger carries, which reaches from `carried.x` to
  /// `carried.y` along the world. Where it stops, once that is let go, it looks for a clear place that keeps all of it
  /// in view. A finger on the camera goes first.
  void Scroll(float distance, Vector2 carried);
  /// Where it comes to rest, it looks for a clear place again; one that keeps in view what reaches along the world from
  /// `kept.x` to `kept.y`, where given: that came down under a control with no place clear of it, and the view moves
  /// away from it as far as it must.
  void LookAgain(Option<Vector2> kept = None) {
    _mustLookAgain = true;
    if (!kept) return;
    _keptInView = Spanning(_keptInView, *kept);
    _looksFar = true;
  }
  /// It slides to a clear place, or springs back within the borders.
  bool isMovingAside() const { return _snapBack.isPlaying(); }
  /// Where it comes to rest, what lies under a control comes down clear of it; where something there may not, as what
  /// a holder keeps, the view moves aside from it once.
  void Settle() {
    _mustSettle = true;
    _mayMoveForKept = true;
  }
  /// It stands where it was asked to, or where the clear view has chosen, and looks again only once something has
  /// moved it or been let go. With `settles`, what lies under a control there comes down clear of it.
  void RestsWhereItIs(bool settles) {
    _mustLookAgain = false;
    _keptAtRest = None;
    _mustSettle = settles;
    _watched.clear();
  }

 private:
  /// What lay near a control where the view came to rest, as it lay then and in the last frame, and for how many
  /// frames it has not moved.
  struct Watched {
    Handle<ObjectInit> object;
    Rect judged;
    Rect last;
    int stillFrames = 0;
  };
  /// Once what lay near a control where the view rests has stood still, or has had time enough to, the view looks
  /// again where any of that has come to lie under one since and stands still there. What still moves by itself then,
  /// as a fish that swims, it leaves to move on.
  void Watch(const ClearView& view);

  /// How far the view has to move to be within the borders again.
  float WayBackInside() const;
  /// The place nearest `x` from which nothing to pick up lies under a control; none while that cannot be known yet.
  /// With `mayGoFar`, beyond a quarter of the view's width too. What was carried stays in view; what came down under a
  /// control with no place clear of it too, where a place clear of every control keeps both, and otherwise it need
  /// only be clear of them, if out of view. Only where every place that keeps what was carried leaves something under a
  /// control that may not come down clear of it, the view keeps what came down in view instead.
  Option<float> ClearPlaceNear(float x, bool mayGoFar = false) const;
  /// Whether what lies under a control where the view has settled already finds no better place further away either:
  /// it stays, and the view with it, until something moves one of them.
  bool IsSettledAtBest(float clear) const;
  /// Where a glide at that speed from here comes to rest.
  float GlideEnd(float speed) const;
  /// Ends the glide, where it would, at the nearest clear place: sooner, if that lies before where it would rest.
  void AimGlide();
  /// Moves the view, gently, as it springs back.
  void SlideTo(float x);
  void MoveBy(float distance) const;
  float x() const;
  Rect view() const;

  IGameCamera& _camera;
  const Floor& _floor;
  Floor::Borders _borders;
  const CameraSettings& _settings;
  CappedQueue<float> _previousMovements;
  float _glideSpeed = 0;    ///< World units in each frame.
  Option<float> _glideEnd;  ///< The x at which the glide ends, exactly.
  Option<float> _grabbedX;  ///< The world x that stays under the finger.
  bool _isTouched = false;
  bool _mustLookAgain = true;    ///< The view comes to this storey, and may rest where nothing has been looked at.
  bool _mustSettle = false;      ///< It has come to rest, and what lies under a control there is to come down clear.
  bool _mayMoveForKept = false;  ///< Once it has settled, it may move aside from what may not come down again.
  bool _looksFar = false;        ///< The next look goes as far as it must, from what came down under a control.
  Option<float> _settledAt;      ///< Where what lay under a control there last came down again.
  bool _isEntering;
  Tray _trayWas;  ///< In the last frame.
  /// From the least to the most world x of what the next look keeps in view: what came down under a control with no
  /// place clear of it.
  Option<Vector2> _keptInView;
  /// The same of what was carried, where the view last followed it: every look keeps it in view until a finger moves
  /// the view again, or something that may not come down lies under a control where it kept the view.
  Option<Vector2> _keptAtRest;
  std::vector<Watched> _watched;
  float _watchedSeconds = 0;
  TweenHandle _snapBack;
};

}  // namespace Vozira
