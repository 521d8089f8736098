/*
 * Plans where each stored object belongs, then brings the objects, the row's width and the scroll
 * position a step closer each frame. Update is the per-frame path, in which PlanRow fills _row and
 * MoveRow follows it. Settle and SettleHidden reach the same kind of plan at once. _centeredWidth
 * lasts between frames, so a plan is centred by the width followed so far.
 */
#include "game/tray/tray_layout.h"

#include "engine/content/fields.h"
#include "engine/scene/game_time.h"

namespace Vozira {
namespace {

// From further away than these, an object or a width jumps to its goal.
constexpr float kSquaredJumpDistance = 50;
constexpr float kWidthJump = 5;
/// Of the rearranging speed.
constexpr float kCenteringShare = 0.6f;

float FollowWidth(float width, float goal, float maxStep) {
  return std::abs(width - goal) < kWidthJump ? MoveTowards(width, goal, maxStep) : goal;
}

}  // namespace

void TrayLayoutSettings::Describe(Fields& fields) {
  fields.Add("_spacing", spacing);
  fields.Add("_padding", padding);
  fields.Add("_yOffset", yOffset);
  fields.Add("_zOffset", zOffset);
  fields.Add("_rearrangeSpeed", rearrangeSpeed).Positive();
  fields.Add("_edgeDetectionForScrolling", edgeDetectionForScrolling).Positive();
  fields.Add("_edgeDetectionScrollSpeed", edgeDetectionScrollSpeed).Positive();
}

void TrayLayout::Update(std::span<ObjectInit* const> stored, std::span<ObjectInit* const> held) {
  _held.assign(held.begin(), held.end());
  // Left to right, so that PlanRow opens gaps in that order and ScrollAtEdges lets the rightmost
  // object decide.
  std::ranges::sort(_held, {}, [](const ObjectInit* object) { return object->position().x; });
  const float step = _settings.rearrangeSpeed * Time::deltaTime();
  const Row& row = PlanRow(stored, _held);
  const float contentWidth = std::max(row.width, ViewportWidth());
  _centeredWidth = FollowWidth(_centeredWidth, row.width, step * kCenteringShare);
  ScrollAtEdges(_held, contentWidth);
  MoveRow(stored, row, step);
  _part->contents->SetSize(UiAxis::Horizontal, FollowWidth(_part->contents->size().x, contentWidth, step));
  ShowWithinView(stored);
}

void TrayLayout::ShowWithinView(std::span<ObjectInit* const> stored) const {
  // The buttons of the screen stand beyond the row's ends: what is scrolled out there is hidden, as a window would.
  const float width = ViewportWidth();
  for (ObjectInit* object : stored) {
    const float x = XInViewport(*object);
    const bool isWithin = x >= 0 && x <= width;
    if (object->entity().activeSelf() != isWithin) object->entity().SetActive(isWithin);
  }
}

void TrayLayout::Settle(std::span<ObjectInit* const> stored) {
  PlaceAtOnce(stored);
  _part->contents->SetSize(UiAxis::Horizontal, std::max(_centeredWidth, ViewportWidth()));
}

void TrayLayout::SettleHidden(std::span<ObjectInit* const> stored) {
  // PlaceAtOnce overwrites both, yet the shown row still needs its width for centring and its gaps
  // for GapOf.
  const float shownWidth = _centeredWidth;
  std::vector<Gap> shownGaps = std::move(_gaps);
  PlaceAtOnce(stored);
  _centeredWidth = shownWidth;
  _gaps = std::move(shownGaps);
}

void TrayLayout::PlaceAtOnce(std::span<ObjectInit* const> stored) {
  // Planned twice, because the centres depend on _centeredWidth, which fits this row only once the
  // first plan has given its width.
  _centeredWidth = PlanRow(stored, {}).width;
  MoveRow(stored, PlanRow(stored, {}), kInfinity);
}

Option<std::size_t> TrayLayout::GapOf(const ObjectInit& held) const {
  const auto found = std::ranges::find(_gaps, &held, [](const Gap& gap) { return gap.object.get(); });
  return found == _gaps.end() ? None : Some(found->index);
}

// Returns _row itself, which the next call overwrites. With padding and spacing 0.2 and two
// objects 1 wide, the slots start at 0.2 and 1.4 and the width is 2.8.
const TrayLayout::Row& TrayLayout::PlanRow(std::span<ObjectInit* const> stored, std::span<ObjectInit* const> held) {
  _gaps.clear();
  _unplaced.assign(held.begin(), held.end());
  Row& row = _row;
  row.centers.clear();
  float start = _settings.padding;
  for (const ObjectInit* object : stored) {
    const float width = object->GetWidthForCharacterSelection();
    const auto findOver = [&] {
      return std::ranges::find_if(_unplaced, [&](const ObjectInit* each) { return IsOverSlot(*each, start, width); });
    };
    // Each object found pushes the slot to the right, so the search runs again from the new start.
    // Gaps before one slot share its index, and erasing from _unplaced keeps an object from
    // opening a second gap.
    for (auto over = findOver(); over != _unplaced.end(); over = findOver()) {
      _gaps.push_back({**over, row.centers.size()});
      start += (*over)->GetWidthForCharacterSelection() + _settings.spacing;
      _unplaced.erase(over);
    }
    row.centers.push_back(CenterOfSlot(start, width));
    start += width + _settings.spacing;
  }
  row.width = start + _settings.spacing;
  for (ObjectInit* beside : _unplaced) {
    // Over no slot, an object in the left half gets the front place without moving the row's
    // slots. In the right half it only widens the row, and having no gap means the end.
    if (XInViewport(*beside) < ViewportWidth() / 2) {
      _gaps.push_back({*beside, 0});
    } else {
      row.width += beside->GetWidthForCharacterSelection();
    }
  }
  return row;
}

// Half of the viewport's spare room goes before the row, and none if the row is wider. With a
// viewport of 10 and a _centeredWidth of 2.8, a slot 1 wide from 0.2 is centred at 0.2 + (0.2 + 1
// + 7.2) / 2 = 4.4.
float TrayLayout::CenterOfSlot(float start, float width) const {
  return start + (_settings.spacing + width + std::max(0.f, ViewportWidth() - _centeredWidth)) / 2;
}

bool TrayLayout::IsOverSlot(const ObjectInit& held, float start, float width) const {
  // Both stretches lie half a width to the right of their objects.
  const float slotLeft = _part->contents->transform().TransformPoint({CenterOfSlot(start, width), 0, 0}).x;
  const float heldWidth = held.GetWidthForCharacterSelection();
  const float heldLeft = held.position().x + heldWidth / 2;
  return heldLeft < slotLeft + width + _settings.spacing && slotLeft < heldLeft + heldWidth;
}

void TrayLayout::MoveRow(std::span<ObjectInit* const> stored, const Row& row, float maxStep) const {
  for (std::size_t index = 0; ObjectInit * object : stored) {
    const Vector3 now = object->localPosition();
    const Vector3 goal(row.centers[index++], _settings.yOffset - object->sortingData().bottomOffset.y,
                       _settings.zOffset);
    // The index has already advanced, so skipping a settled object keeps the others paired with
    // their centres.
    if (Approximately(now, goal)) continue;
    const Vector2 from(now);
    const Vector2 to(goal);
    // The limit is a squared distance, about 7.07 units: 8 away jumps, 5 away slides. Depth is set
    // at once.
    const Vector3 next(SqrMagnitude(to - from) > kSquaredJumpDistance ? to : MoveTowards(from, to, maxStep), goal.z);
    object->SetSortingPosition(Vector2(_part->contents->transform().TransformPoint(next)), true);
    object->transform().SetLocalPosition(next);
  }
}

void TrayLayout::ScrollAtEdges(std::span<ObjectInit* const> held, float contentWidth) const {
  const float band = _settings.edgeDetectionForScrolling;
  const float right = ViewportWidth();
  float pull = 0;
  for (const ObjectInit* object : held) {
    const float x = XInViewport(*object);
    if (x < band) {
      pull = -InverseLerp(band, 0, x);
    } else if (x > right - band) {
      pull = InverseLerp(right - band, right, x);
    }
  }
  if (pull == 0) return;
  ScrollView& view = *_part->scrollRect;
  const float step = pull * Time::deltaTime() * _settings.edgeDetectionScrollSpeed / contentWidth;
  view.SetNormalizedPosition(UiAxis::Horizontal, Clamp01(view.NormalizedPosition(UiAxis::Horizontal) + step));
}

float TrayLayout::XInViewport(const ObjectInit& object) const {
  const RectTransform& viewport = _part->scrollRect->viewport();
  // Counts from the viewport's left edge, wherever its pivot is: a local x of -2 with an xMin of
  // -5 gives 3.
  return viewport.transform().InverseTransformPoint(object.position()).x - viewport.rect().xMin();
}

}  // namespace Vozira
