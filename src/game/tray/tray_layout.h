#pragma once

#include <span>
#include <vector>

#include "game/objects/object_init.h"
#include "game/tray/tray_parts.h"

namespace Vozira {

/// How the storage tray arranges its row, in world units and seconds.
struct TrayLayoutSettings {
  void Describe(Fields& fields);

  float spacing = 0.2f;
  float padding = 0.2f;  ///< Before the first object.
  float yOffset = 0.2f;  ///< The line that the objects stand on.
  float zOffset = 0.2f;
  float rearrangeSpeed = 1;                ///< Of the objects and the row's width, in units per second.
  float edgeDetectionForScrolling = 0.5f;  ///< The width of the band at each end in which a held object scrolls.
  float edgeDetectionScrollSpeed = 0.1f;   ///< Also pulls an overscrolled row back, in its share per second.
};

/// Slides the stored objects into a row, centred while it fits, with a gap under each object that is held over it.
class TrayLayout {
 public:
  TrayLayout(const TrayLayoutSettings& settings, CharacterSelectionWorldCanvasPart& part)
      : _settings(settings), _part(part) {}

  /// One frame's worth. An object held near an end also scrolls the row.
  void Update(std::span<ObjectInit* const> stored, std::span<ObjectInit* const> held);
  /// Puts the row in order at once, as it comes into view.
  void Settle(std::span<ObjectInit* const> stored);
  /// Puts a row that is not shown where showing it, or a load, will put it. The shown row is left as it is.
  void SettleHidden(std::span<ObjectInit* const> stored);
  /// The place in the row of the gap that the object had in the last update. None means the end.
  Option<std::size_t> GapOf(const ObjectInit& held) const;

 private:
  /// The place that a held object would take.
  struct Gap {
    Handle<ObjectInit> object;
    std::size_t index = 0;
  };

  /// Where the stored objects belong.
  struct Row {
    std::vector<float> centers;  ///< In the contents' own space.
    float width = 0;
  };

  /// Centred on its own width.
  void PlaceAtOnce(std::span<ObjectInit* const> stored);
  const Row& PlanRow(std::span<ObjectInit* const> stored, std::span<ObjectInit* const> held);
  float CenterOfSlot(float start, float width) const;
  bool IsOverSlot(const ObjectInit& held, float start, float width) const;
  void MoveRow(std::span<ObjectInit* const> stored, const Row& row, float maxStep) const;
  void ScrollAtEdges(std::span<ObjectInit* const> held, float contentWidth) const;
  float ViewportWidth() const { return _part->scrollRect->viewport().size().x; }
  float XInViewport(const ObjectInit& object) const;
  /// Shows a stored object while its middle lies within the viewport.
  void ShowWithinView(std::span<ObjectInit* const> stored) const;

  TrayLayoutSettings _settings;
  Handle<CharacterSelectionWorldCanvasPart> _part;
  std::vector<Gap> _gaps;
  // Kept from frame to frame, so that a frame allocates nothing.
  std::vector<ObjectInit*> _held;      ///< From left to right.
  std::vector<ObjectInit*> _unplaced;  ///< Of those, the ones over no slot.
  Row _row;
  float _centeredWidth = 0;  ///< Follows the row's width, so that the row drifts to the middle.
};

}  // namespace Vozira
