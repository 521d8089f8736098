// The one way to write diagnostics. Every line goes to the sink; every level but Debug also raises an event, which is
// how crash reporting hears of it.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/callback_list.h"

namespace Brimvale {

/// How serious a log line is.
enum class LogT { Debug, Info, Warning, Error, Exception };

namespace Log {

/// A piece of context that crash reports keep.
struct CustomKey {
  std::string key;
  std::string value;

  bool operator==(const CustomKey&) const = default;
};

void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(const std::exception& exception);
void Exception(const std::exception_ptr& exception);
void Write(std::string_view message, LogT level);
/// Only to the sink: no listener hears it, so it never reaches crash reporting. For what only a tester looks for.
void WriteUnreported(std::string_view message, LogT level);

/// These set the custom key first. The sink sees the context in the line; listeners get the bare message or exception.
void Error(std::string_view message, std::string_view customKey, std::string_view customValue);
void Exception(const std::exception& exception, std::string_view customKey, std::string_view customValue);
void SetCustomKey(std::string_view key, std::string_view value);

/// Runs `action` and logs what it throws. True if it ran to its end.
template <class Fn>
bool Guard(Fn&& action) {
  try {
    action();
    return true;
  } catch (...) {
    Exception(std::current_exception());
    return false;
  }
}

// The listeners end with the app.
CallbackList<const std::string&>& infoEvent();
CallbackList<const std::string&>& warningEvent();
CallbackList<const std::string&>& errorEvent();
CallbackList<const std::exception&>& exceptionEvent();
CallbackList<const CustomKey&>& setCustomKeyEvent();

/// Takes the lines, in place of standard error or an earlier sink, for as long as it lives. Unlike the listeners it
/// does not end with the app, so it also sees the app start and stop.
class ScopedSink {
 public:
  using Writer = std::function<void(LogT level, std::string_view line)>;

  explicit ScopedSink(Writer writer);
  ScopedSink(const ScopedSink&) = delete;
  ScopedSink& operator=(const ScopedSink&) = delete;
  ~ScopedSink();

 private:
  Writer _writer;
};

}  // namespace Log
}  // namespace Brimvale
