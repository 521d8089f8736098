#pragma once

#include "engine/system/platform.h"
#include "platform/headless/faulty_file_system.h"
#include "platform/headless/fixed_clock.h"
#include "platform/headless/memory_file_system.h"
#include "platform/headless/scripted_http.h"

namespace Engine {

/// A screen that is only a size.
class HeadlessScreen final : public IScreen {
 public:
  glm::ivec2 size() const override { return _size; }
  void SetSize(glm::ivec2 size) { _size = size; }

  bool keepAwake() const { return _keepAwake; }
  void SetKeepAwake(bool keepAwake) override { _keepAwake = keepAwake; }

 private:
  glm::ivec2 _size{1280, 720};
  bool _keepAwake = false;
};

/// A device that a test or a script works by hand. Like a real one, it keeps its files from one run of the app to the
/// next.
class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>());

  FixedClock& clock() override { return _clock; }
  FaultyFileSystem& files() override { return _files; }
  ScriptedHttp& http() override { return _http; }
  HeadlessScreen& screen() override { return _screen; }
  Worker& worker() override { return _worker; }

  std::string language() const override { return _language; }
  void SetLanguage(std::string language) { _language = std::move(language); }

  /// At first "content" beside the running program, where the build packs it.
  std::string contentFolder() const override { return _contentFolder; }
  void SetContentFolder(std::string folder) { _contentFolder = std::move(folder); }

  const std::vector<std::string>& openedAddresses() const { return _openedAddresses; }
  /// What the app has told the user in windows of their own, oldest first.
  const std::vector<std::string>& told() const { return _told; }

  /// The app sees an event in its next frame. Positions are pixels from the bottom left.
  void Post(PlatformEvent event) { _events.push_back(std::move(event)); }
  void FingerDown(int finger, glm::vec2 position) { Post(FingerEvent{FingerEvent::Kind::Down, finger, position}); }
  void FingerMove(int finger, glm::vec2 position) { Post(FingerEvent{FingerEvent::Kind::Move, finger, position}); }
  void FingerUp(int finger, glm::vec2 position) { Post(FingerEvent{FingerEvent::Kind::Up, finger, position}); }
  void PressBack() { Post(BackKeyEvent{}); }

  void RequestQuit() override { Post(QuitEvent{.mayStayOpen = true}); }
  void Tell(const std::string& text) override { _told.push_back(text); }
  std::vector<PlatformEvent> Poll() override;

 private:
  bool Launch(const std::string& address) override;

  FixedClock _clock;
  FaultyFileSystem _files;
  ScriptedHttp _http{_clock};
  HeadlessScreen _screen;
  std::string _language = "en";
  std::string _contentFolder;
  std::vector<std::string> _openedAddresses;
  std::vector<std::string> _told;
  std::vector<PlatformEvent> _events;
  Worker _worker;  ///< Last, so that it has finished with the files before they go.
};

}  // namespace Engine
