/*
 * Turns JSON text into a value through parser events, and writes values as text. On reading, the
 * builder grows the tree in place and stops the parser by giving false; its reason waits there
 * until ParseJson puts it after a position worked out from how far the stream was read. On
 * writing, the count of non-finite numbers is also the depth check, so it runs before anything
 * else recurses into the value.
 */
#include "engine/system/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace Engine {
namespace {

constexpr int kIndent = 2;

std::string TooDeep() { return fmt::format("nested deeper than {} levels", kMaxJsonDepth); }

/// Builds a value from the parser's events, and stops the parser at the first thing that is refused.
class JsonBuilder final : public nlohmann::json_sax<Json> {
 public:
  JsonBuilder(Json& root, bool uniqueKeys) : _next(&root), _uniqueKeys(uniqueKeys) {}

  const std::string& problem() const { return _problem; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(std::move(value)); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Json& object = *_open.back();
    if (_uniqueKeys && object.contains(name)) return Refuse(fmt::format("the key `{}` is given twice", name));
    // For a key seen before, this finds the member already there, so a later value takes over the
    // earlier one's place in the order.
    _next = &object[name];
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const Json::exception& error) override {
    // The library puts its own error number, and sometimes a position, before the reason.
    std::string_view reason = error.what();
    reason.remove_prefix(reason.find("] ") + 2);
    if (reason.starts_with("parse error")) reason.remove_prefix(reason.find(": ") + 2);
    return Refuse(std::string(reason));
  }

 private:
  bool Add(Json value) {
    // An array's slot is made here, while an object's was made by key() and the root's is the
    // caller's own value.
    if (!_open.empty() && _open.back()->is_array()) _next = &_open.back()->emplace_back();
    *_next = std::move(value);
    return true;
  }

  bool Open(Json container) {
    // The size is that of the containers around the new one, so the 128th level still opens and
    // the 129th is refused.
    if (_open.size() == kMaxJsonDepth) return Refuse(TooDeep());
    Add(std::move(container));
    _open.push_back(_next);
    return true;
  }

  bool Close() {
    _open.pop_back();
    return true;
  }

  bool Refuse(std::string problem) {
    _problem = std::move(problem);
    return false;
  }

  Json* _next;
  bool _uniqueKeys;
  // The containers still open, outermost first. Only the innermost one grows, and its earlier
  // elements are closed by then, so the pointers outlast any reallocation.
  std::vector<Json*> _open;
  std::string _problem;
};

std::string PlaceOfLastCharacter(std::string_view text) {
  if (!text.empty()) text.remove_suffix(1);
  const std::size_t lineStart = text.rfind('\n') + 1;
  return fmt::format("line {}, column {}", std::ranges::count(text, '\n') + 1, text.size() - lineStart + 1);
}

bool IsNonFinite(const Json& value) { return value.is_number_float() && !std::isfinite(value.get<double>()); }

std::size_t CountNonFinite(const Json& value, std::size_t depth) {
  if (!value.is_structured()) return IsNonFinite(value) ? 1 : 0;
  // The root has depth 0, so this is the same limit that the builder keeps.
  if (depth == kMaxJsonDepth) throw JsonError(TooDeep());
  std::size_t count = 0;
  for (const Json& element : value) count += CountNonFinite(element, depth + 1);
  return count;
}

Json WithFiniteNumbers(Json value) {
  if (IsNonFinite(value)) return 0.0;
  if (value.is_structured()) {
    for (Json& element : value) element = WithFiniteNumbers(std::move(element));
  }
  return value;
}

}  // namespace

Json ParseJson(std::string_view text, JsonComments comments) {
  const bool handWritten = comments == JsonComments::Allow;
  Json root;
  JsonBuilder builder(root, handWritten);
  std::istringstream input{std::string(text)};
  if (Json::sax_parse(input, &builder, Json::input_format_t::json, /*strict=*/true, handWritten)) return root;

  // The buffer's position is the number of characters that the parser took, so the cut text ends
  // with the last one it read.
  const auto consumed = static_cast<std::size_t>(input.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
  throw JsonError(fmt::format("{}: {}", PlaceOfLastCharacter(text.substr(0, consumed)), builder.problem()));
}

std::string WriteJson(const Json& value, JsonLayout layout) {
  // The copy is made only when needed. It holds no such number, so the second call goes straight
  // on to the dump.
  if (CountNonFinite(value, 0) > 0) return WriteJson(WithFiniteNumbers(value), layout);
  return value.dump(layout == JsonLayout::Indented ? kIndent : -1, ' ', false, Json::error_handler_t::replace);
}

Json JsonFloat(float value) {
  // The shortest digits that identify the float are read again as a double, so 0.1f becomes "0.1"
  // and then the double 0.1.
  const std::string digits = fmt::format("{}", value);
  double shortest = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), shortest);
  // Rounding twice, to a double and then to a float, misses for a very few values.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace Engine
