/*
 * Builds the texts of the exceptions and flattens a chain of causes into one text, the two
 * DescribeException overloads calling each other until an exception has no inner one.
 */
#include "core/errors.h"

#include <fmt/format.h>

namespace Brimvale {

Exception::Exception(const std::string& message, std::exception_ptr inner)
    : std::runtime_error(message), _inner(std::move(inner)) {}

BadIndexError::BadIndexError(std::ptrdiff_t index, std::ptrdiff_t size)
    : Exception(fmt::format("Index {} is out of range for a list of {}.", index, size)) {}

MissingKeyError::MissingKeyError(std::string_view key) : Exception(fmt::format("The key `{}` was not found.", key)) {}

ExhaustiveMatchError::ExhaustiveMatchError(std::string_view value)
    : Exception(fmt::format("No branch handles the value `{}`.", value)) {}

std::string DescribeException(const std::exception& exception) {
  // An exception of another family has no inner one to ask for, so the chain ends with its
  // message.
  const auto* ours = dynamic_cast<const Exception*>(&exception);
  if (!ours || !ours->inner()) return exception.what();
  return fmt::format("{} ---> {}", exception.what(), DescribeException(ours->inner()));
}

std::string DescribeException(const std::exception_ptr& exception) {
  if (!exception) return {};
  try {
    // Rethrowing gives access to the object behind the pointer; what is not a std::exception has
    // no message to read.
    std::rethrow_exception(exception);
  } catch (const std::exception& known) {
    return DescribeException(known);
  } catch (...) {
    return "Unknown exception.";
  }
}

void ThrowNullReference(const char* message) { throw NullReferenceError(message); }

}  // namespace Brimvale
