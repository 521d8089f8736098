#include "platform/headless/headless_platform.h"

#include <filesystem>
#include <utility>

namespace Engine {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<IFileSystem> files)
    : _files(std::move(files)),
      _contentFolder(std::filesystem::canonical("/proc/self/exe").replace_filename("content")) {}

// Its disk has done all it was asked before the next frame begins, so that a script plays the same every time, however
// the worker's thread is scheduled.
std::vector<PlatformEvent> HeadlessPlatform::Poll() {
  _worker.WaitUntilIdle();
  _http.Poll();
  return std::exchange(_events, {});
}

bool HeadlessPlatform::Launch(const std::string& address) {
  _openedAddresses.push_back(address);
  return true;
}

}  // namespace Engine
