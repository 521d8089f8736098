#pragma once

#include "engine/system/http.h"

namespace Engine {

/// HTTP over libcurl, which is not even started until the first request.
class CurlHttp final : public IHttpClient {
 public:
  CurlHttp() = default;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;
  ~CurlHttp() override;

  std::unique_ptr<HttpTransfer> Send(HttpRequest request) override;

  /// Does what can be done without waiting.
  void Poll();

 private:
  void* _multi = nullptr;
};

}  // namespace Engine
