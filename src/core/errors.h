// The program's exceptions, and checked forms of operations that would otherwise be undefined on bad input.
#pragma once

#include <cstddef>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Brimvale {

/// The base of our exceptions: a message, and the failure that caused this one, if there was any.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, std::exception_ptr inner = nullptr);

  const std::exception_ptr& inner() const { return _inner; }

 private:
  std::exception_ptr _inner;
};

/// An empty option, pointer or handle was used as if it held something.
struct NullReferenceError : Exception {
  using Exception::Exception;
};

/// A handle was used after what it pointed at had been destroyed.
struct DeadReferenceError : NullReferenceError {
  using NullReferenceError::NullReferenceError;
};

/// An index lay outside its list.
struct BadIndexError : Exception {
  BadIndexError(std::ptrdiff_t index, std::ptrdiff_t size);
};

/// A key was not in its map.
struct MissingKeyError : Exception {
  explicit MissingKeyError(std::string_view key);
};

/// An operation was given an argument that it cannot work with.
struct ArgumentError : Exception {
  using Exception::Exception;
};

/// An operation was asked of an object whose state does not allow it.
struct InvalidStateError : Exception {
  using Exception::Exception;
};

/// No branch handled a value. Throw it after a switch that returns from every case.
struct ExhaustiveMatchError : Exception {
  explicit ExhaustiveMatchError(std::string_view value);

  template <class Enum>
    requires std::is_enum_v<Enum>
  explicit ExhaustiveMatchError(Enum value) : ExhaustiveMatchError(std::to_string(static_cast<long long>(value))) {}
};

/// The message, followed by those of the inner exceptions: "outer ---> inner".
std::string DescribeException(const std::exception& exception);
std::string DescribeException(const std::exception_ptr& exception);

/// `list[index]`, or a BadIndexError.
template <class List>
decltype(auto) At(List&& list, std::integral auto index) {
  const auto position = static_cast<std::ptrdiff_t>(index);
  if (position < 0 || position >= std::ssize(list)) throw BadIndexError(position, std::ssize(list));
  return list[static_cast<std::size_t>(position)];
}

[[noreturn]] void ThrowNullReference(const char* message);

/// `*pointer`, or a NullReferenceError.
template <class Pointer>
decltype(auto) Deref(Pointer&& pointer) {
  if (!pointer) ThrowNullReference("A null pointer was used.");
  return *pointer;
}

}  // namespace Brimvale
