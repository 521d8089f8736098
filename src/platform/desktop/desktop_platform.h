#pragma once

#include <filesystem>

#include "engine/system/folder_file_system.h"
#include "engine/system/platform.h"
#include "platform/desktop/curl_http.h"
#include "platform/desktop/folder_lock.h"
#include "platform/desktop/messenger.h"
#include "platform/desktop/system_clock.h"
#include "platform/desktop/window.h"

namespace Engine {

/// A computer with a window system, a disk and a network.
class DesktopPlatform final : public Platform {
 public:
  /// Where the user's system keeps the data of the program called `name`.
  static std::filesystem::path StandardDataFolder(const std::string& name);

  /// Throws, with one line for the user, if the folder cannot be written to, another copy of the game is using it, or
  /// the window cannot be opened. The folder is locked first, so a second copy opens no window. From then on, a
  /// hang-up, an interrupt or a request to terminate, and the loss of the display, end the game as a close does.
  DesktopPlatform(const std::filesystem::path& dataFolder, const WindowOptions& window);
  ~DesktopPlatform() override;

  IClock& clock() override { return _clock; }
  IFileSystem& files() override { return _files; }
  IHttpClient& http() override { return _http; }
  Window& screen() override { return _window; }
  Worker& worker() override { return _worker; }
  std::string language() const override;
  std::string contentFolder() const override;

  void RequestQuit() override;
  void Tell(const std::string& text) override { _messenger.Tell(text); }
  std::vector<PlatformEvent> Poll() override;

  /// Sleeps until there is something to poll.
  void WaitForEvent();
  /// Once the display has gone, nothing more can be drawn, and the window cannot even be closed.
  bool hasLostDisplay() const;
  /// Takes away the messages told, as when the game has ended well after all.
  void WithdrawMessages() { _messenger.Withdraw(); }

 private:
  bool Launch(const std::string& address) override;

  Messenger _messenger;  ///< First, so that its process shares nothing of the rest.
  SystemClock _clock;
  FolderFileSystem _files;
  FolderLock _lock;  ///< Before anything that can write to the folder.
  CurlHttp _http;
  Window _window;
  Worker _worker;  ///< Last, so that it has finished with the files before they go.
};

}  // namespace Engine
