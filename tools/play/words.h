#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/option.h"
#include "engine/system/clock.h"

namespace Vozira::Play {

/// A line of a script is wrong, or what it expects is not so.
struct ScriptError : Exception {
  using Exception::Exception;
};

/// None unless all of `text` is one finite number.
Option<float> ParseNumber(std::string_view text);

/// Reads "2025-06-04T10:00", with seconds as in "2025-06-04T10:59:50", or the date alone for its noon. A mistake is an
/// ArgumentError.
LocalTime ParseDate(const std::string& text);

/// The rest of one line of a script. Spaces part the words, except inside double quotes, and a word that begins with #
/// starts a comment. Whatever is missing or wrong is a ScriptError.
class Words {
 public:
  explicit Words(std::string_view line);

  bool empty() const { return _words.empty(); }

  /// `what` names the word for the error: "a file name".
  std::string Next(std::string_view what);
  /// Not negative.
  float NextNumber(std::string_view what);
  /// Of either sign, for what can turn the other way: an angle, or a scale across that turns a thing over.
  float NextSignedNumber(std::string_view what);
  /// Takes the next word if it is `keyword`.
  bool Accept(std::string_view keyword);
  void Require(std::string_view keyword);
  void RequireEnd() const;

 private:
  float NextNumberOf(std::string_view what, bool mayBeNegative);

  std::deque<std::string> _words;
};

}  // namespace Vozira::Play
