#include "platform/headless/headless_platform.h"

#include <utility>

namespace Engine {

std::vector<PlatformEvent> HeadlessPlatform::Poll() {
  _http.Poll();
  return std::exchange(_events, {});
}

bool HeadlessPlatform::Launch(const std::string& address) {
  _openedAddresses.push_back(address);
  return true;
}

}  // namespace Engine
