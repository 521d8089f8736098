#pragma once

#include <string>
#include <variant>

#include "core/option.h"
#include "engine/content/field_value.h"

namespace Vozira {

/// Where on a storey the camera is to stand: at one of its two anchors, or at an exact x. Content writes "Left",
/// "Right" or the number.
class FloorPosition {
 public:
  enum class Side { Left = 0, Right = 1 };

  FloorPosition(Side side = Side::Left) : _place(side) {}
  FloorPosition(float scrollPosition) : _place(scrollPosition) {}

  Option<Side> AsSide() const;
  Option<float> AsScrollPosition() const;

  bool operator==(const FloorPosition&) const = default;
  std::string ToString() const;

 private:
  std::variant<Side, float> _place;
};

}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::FloorPosition> {
  static void Read(const FieldValue& value, Vozira::FloorPosition& target);
};
