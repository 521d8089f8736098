#include "core/text.h"

#include <cxxabi.h>
#include <fmt/args.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Brimvale {
namespace {

std::string ShortestText(auto number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  return fmt::to_string(number);
}

}  // namespace

std::string QualifiedTypeName(const std::type_info& type) {
  const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                         &std::free);
  return name ? name.get() : type.name();
}

std::string ShortTypeName(const std::type_info& type) {
  std::string name;
  int depth = 0;
  for (const char letter : QualifiedTypeName(type)) {
    if (letter == '<') ++depth;
    if (depth == 0) name += letter;
    if (letter == '>') --depth;
  }
  return name.substr(name.rfind(':') + 1);
}

std::string TextDetail::NumberText(float number) { return ShortestText(number); }

std::string TextDetail::NumberText(double number) { return ShortestText(number); }

std::string TextDetail::ComponentText(float component) { return fmt::format("{:.2f}", component); }

std::string TextDetail::Substitute(std::string_view format, std::span<const std::string> arguments) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& argument : arguments) store.push_back(std::string_view(argument));
  return fmt::vformat(format, store);
}

}  // namespace Brimvale
