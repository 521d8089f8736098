#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/app_local.h"
#include "core/future.h"
#include "core/min_max.h"
#include "core/subject.h"

namespace Brimvale {

/// How the title of a console message is coloured.
enum class MessageStyle { Default, Success, Error };

/// What the modules have put on the hidden developer console. Its gesture, keypad and panel only show this.
class DevConsole {
 public:
  static constexpr const char* QUALITY_CONTROL = "QUALITY CONTROL";

  /// A value that the panel shows and edits.
  template <class T>
  struct Setting {
    std::function<T()> getter;
    std::function<void(T)> setter;
    Option<MinMaxFloat> range;  ///< For a number.
  };

  /// One line of the panel: a button or a setting.
  struct Entry {
    std::string title;
    std::string category;
    std::variant<std::function<void()>, Setting<bool>, Setting<int>, Setting<float>, Setting<std::string>> control;
  };

  /// Something to tell the developer.
  struct Message {
    std::string title;
    std::string description;
    MessageStyle style = MessageStyle::Default;
  };

  static DevConsole& Instance() { return AppLocal<DevConsole>(); }
  static IRxObservable<> onSwipeSequenceComplete() { return Instance()._onSwipeSequenceComplete; }
  static IRxObservable<> onPinComplete() { return Instance()._onPinComplete; }

  /// Entries are never removed, so their functions capture handles and shared pointers, never a scene's `this`.
  void CreateButton(std::string title, std::string category, std::function<void()> onClick);

  template <class T>
  void CreateOption(std::string title, std::string category, std::function<T()> getter, std::function<void(T)> setter,
                    Option<MinMaxFloat> range = None) {
    _entries.push_back({std::move(title), std::move(category), Setting<T>{getter, setter, range}});
  }

  void ShowMessage(std::string title, std::string description, MessageStyle style);
  /// Completes at the first correct PIN.
  Future<> onFirstOpen() const { return _firstOpen.future(); }

  // For the console's own screens.

  const std::vector<Entry>& entries() const { return _entries; }
  IRxObservable<Message> onMessage() const { return _onMessage; }
  void ReportSwipeSequence() const { _onSwipeSequenceComplete.Push(); }
  void ReportCorrectPin() const;

 private:
  std::vector<Entry> _entries;
  Promise<> _firstOpen;
  Subject<> _onSwipeSequenceComplete;
  Subject<> _onPinComplete;
  Subject<Message> _onMessage;
};

}  // namespace Brimvale
