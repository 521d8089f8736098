#include "platform/desktop/messenger.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "platform/desktop/window.h"

namespace Engine {
namespace {

/// Moves all `size` bytes with `move`, a read or a write, through signals and short counts.
bool MoveAll(auto move, int descriptor, auto* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t count = move(descriptor, bytes + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    done += static_cast<std::size_t>(count);
  }
  return true;
}

bool ReadAll(int from, void* bytes, std::size_t size) { return MoveAll(read, from, static_cast<char*>(bytes), size); }
bool WriteAll(int to, const void* bytes, std::size_t size) {
  return MoveAll(write, to, static_cast<const char*>(bytes), size);
}

/// Shows each message that comes through `from`, one after the other, until the game has gone and all are shown.
[[noreturn]] void ShowWhatComes(int from, const std::string& title) {
  for (std::uint32_t size = 0; ReadAll(from, &size, sizeof size);) {
    std::string text(size, '\0');
    if (!ReadAll(from, text.data(), size)) break;
    ShowMessageWindow(title, text);
  }
  _exit(EXIT_SUCCESS);
}

}  // namespace

Messenger::Messenger(std::string title) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  _process = fork();
  if (_process == 0) {
    close(ends[1]);
    // Its own group, so that it can be taken away with the windows that it makes. A signal to the game's group, such
    // as a closed terminal's, is the game's.
    setpgid(0, 0);
    signal(SIGHUP, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    ShowWhatComes(ends[0], title);
  }
  close(ends[0]);
  if (_process > 0) setpgid(_process, _process);
  if (_process < 0) {
    close(ends[1]);
    return;
  }
  _pipe = ends[1];
}

Messenger::~Messenger() {
  if (_pipe >= 0) close(_pipe);
}

void Messenger::Tell(const std::string& text) {
  if (_pipe < 0) return;
  const auto size = static_cast<std::uint32_t>(text.size());
  // A process that has gone must not end the game.
  const auto old = signal(SIGPIPE, SIG_IGN);
  if (!WriteAll(_pipe, &size, sizeof size) || !WriteAll(_pipe, text.data(), text.size())) Withdraw();
  signal(SIGPIPE, old);
}

void Messenger::Withdraw() {
  if (_pipe < 0) return;
  close(_pipe);
  _pipe = -1;
  kill(-_process, SIGTERM);
  waitpid(_process, nullptr, 0);
}

}  // namespace Engine
