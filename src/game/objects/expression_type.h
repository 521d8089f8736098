#pragma once

namespace Vozira {

/// What a doll's face can show.
enum class ExpressionType {
  Null = 0,
  Positive = 1,
  Negative = 2,
  Eat = 3,
  Drink = 4,
  Open = 5,
  Sneeze = 6,
  Surprise = 7,
  NeutralBackground = 8,
  TalkBackground = 9,
  SickBackground = 10,
};

}  // namespace Vozira
