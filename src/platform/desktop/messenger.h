#pragma once

#include <sys/types.h>
#include <string>

namespace Engine {

/// Shows messages in windows of their own, from a process of its own, so that the game goes on while one is open and
/// one that is told as the game ends stays until it is read. Made before anything else of the platform, the process
/// shares nothing with the game: not its display, its sound, nor the lock on its data folder.
class Messenger {
 public:
  explicit Messenger(std::string title);
  Messenger(const Messenger&) = delete;
  Messenger& operator=(const Messenger&) = delete;
  /// Each message that was told is shown to its end.
  ~Messenger();

  /// Does not wait. Nothing is shown where no process could be made.
  void Tell(const std::string& text);
  /// Takes away what is shown or waits to be, as when the game ends well after all.
  void Withdraw();

 private:
  pid_t _process = -1;
  int _pipe = -1;
};

}  // namespace Engine
