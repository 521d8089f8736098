/*
 * Sends each diagnostic to one sink as a line of text and, for the reported levels, raises an
 * event for the listeners. The line is written first, so it is out before a listener runs. Sinks
 * stand in a process-wide stack whose last entry takes the lines, while the listeners belong to
 * the running app. The overloads with a custom key raise that key's event before anything else, so
 * listeners know the context when the error arrives.
 */
#include "core/log.h"

#include <fmt/format.h>

#include <cstdio>

#include "core/app_local.h"
#include "core/enum_names.h"
#include "core/errors.h"

namespace Brimvale::Log {
namespace {

/// Who listens to the running app's log.
struct Listeners {
  CallbackList<const std::string&> info;
  CallbackList<const std::string&> warning;
  CallbackList<const std::string&> error;
  CallbackList<const std::exception&> exception;
  CallbackList<const CustomKey&> customKey;
};

/// The living sinks, of which the last is in charge.
std::vector<const ScopedSink::Writer*>& Sinks() {
  // Holds addresses, not writers: each ScopedSink owns its own and must take it out before it
  // dies.
  static std::vector<const ScopedSink::Writer*> sinks;
  return sinks;
}

// Only the newest sink gets the line; earlier ones get nothing until it is gone.
void WriteLine(LogT level, std::string_view line) {
  if (Sinks().empty()) {
    std::fputs(fmt::format("[{}] {}\n", EnumName(level), line).c_str(), stderr);
  } else {
    (*Sinks().back())(level, line);
  }
}

std::string ContextText(std::string_view key, std::string_view value) {
  return fmt::format("Context=[{}, {}]", key, value);
}

}  // namespace

void Debug(std::string_view message) { WriteLine(LogT::Debug, message); }

void Info(std::string_view message) {
  WriteLine(LogT::Info, message);
  infoEvent().Raise(std::string(message));
}

void Warning(std::string_view message) {
  WriteLine(LogT::Warning, message);
  warningEvent().Raise(std::string(message));
}

void Error(std::string_view message) {
  WriteLine(LogT::Error, message);
  errorEvent().Raise(std::string(message));
}

void Exception(const std::exception& exception) {
  WriteLine(LogT::Exception, DescribeException(exception));
  exceptionEvent().Raise(exception);
}

// A null pointer logs nothing. Rethrowing is the way to reach the object inside; what is no
// std::exception is described and wrapped, since listeners take only that type.
void Exception(const std::exception_ptr& exception) {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const std::exception& known) {
    Exception(known);
  } catch (...) {
    Exception(Brimvale::Exception(DescribeException(exception)));
  }
}

void WriteUnreported(std::string_view message, LogT level) { WriteLine(level, message); }

void Write(std::string_view message, LogT level) {
  switch (level) {
    case LogT::Debug: return Debug(message);
    case LogT::Info: return Info(message);
    case LogT::Warning: return Warning(message);
    case LogT::Error: return Error(message);
    // Wrapped so that plain text at this level still reaches the exception listeners.
    case LogT::Exception: return Exception(Brimvale::Exception(std::string(message)));
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  throw ExhaustiveMatchError(level);
}

void Error(std::string_view message, std::string_view customKey, std::string_view customValue) {
  SetCustomKey(customKey, customValue);
  // With "Load failed", "level" and "3" the sink gets "Load failed. Context=[level, 3]", the
  // listeners "Load failed".
  WriteLine(LogT::Error, fmt::format("{}. {}", message, ContextText(customKey, customValue)));
  errorEvent().Raise(std::string(message));
}

void Exception(const std::exception& exception, std::string_view customKey, std::string_view customValue) {
  SetCustomKey(customKey, customValue);
  // The context becomes the outer exception and the description of the original its inner one, for
  // the sink's line alone.
  const auto inner = std::make_exception_ptr(Brimvale::Exception(DescribeException(exception)));
  WriteLine(LogT::Exception, DescribeException(Brimvale::Exception(ContextText(customKey, customValue), inner)));
  exceptionEvent().Raise(exception);
}

void SetCustomKey(std::string_view key, std::string_view value) {
  setCustomKeyEvent().Raise({std::string(key), std::string(value)});
}

CallbackList<const std::string&>& infoEvent() { return AppLocal<Listeners>().info; }
CallbackList<const std::string&>& warningEvent() { return AppLocal<Listeners>().warning; }
CallbackList<const std::string&>& errorEvent() { return AppLocal<Listeners>().error; }
CallbackList<const std::exception&>& exceptionEvent() { return AppLocal<Listeners>().exception; }
CallbackList<const CustomKey&>& setCustomKeyEvent() { return AppLocal<Listeners>().customKey; }

ScopedSink::ScopedSink(Writer writer) : _writer(std::move(writer)) { Sinks().push_back(&_writer); }

// Erased by address, not popped, so sinks may end in any order: if an older one goes first, the
// newest stays in charge.
ScopedSink::~ScopedSink() { std::erase(Sinks(), &_writer); }

}  // namespace Brimvale::Log
