#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

namespace Engine {

enum class HttpMethod { Get, Post };

/// One line of a request's head.
struct HttpHeader {
  std::string name;
  std::string value;

  bool operator==(const HttpHeader&) const = default;
};

/// A request to an http or https address. Redirects are followed, but never from https to http, and an "Authorization"
/// header does not follow one to another host.
struct HttpRequest {
  std::string url;
  HttpMethod method = HttpMethod::Get;
  std::vector<HttpHeader> headers;
  std::string body;
  float timeoutSeconds = 30;  ///< For the whole transfer.
  std::size_t maxReplyBytes = 16 << 20;
};

/// How a request ended.
struct HttpResponse {
  /// A reply that arrived whole. A status outside 200 to 299 is an error.
  static HttpResponse Reply(int status, std::string body = "");
  static HttpResponse Failure(std::string error) { return {.error = std::move(error)}; }

  bool ok() const { return error.empty(); }

  int status = 0;  ///< 0 unless a whole reply arrived.
  std::string body;
  std::string error;
};

/// A request under way. Test `done()` once a frame; destroying the transfer cancels it.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;

  bool done() const { return _done; }
  /// Throws unless `done()`.
  const HttpResponse& response() const;

 protected:
  void Finish(HttpResponse response);

 private:
  bool _done = false;
  HttpResponse _response;
};

/// Makes requests without ever blocking a frame.
class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  /// A bad address, like every other failure, shows in the transfer's response. No transfer may outlive its client.
  [[nodiscard]] virtual std::unique_ptr<HttpTransfer> Send(HttpRequest request) = 0;
};

/// True if `address` begins with `scheme` and a colon, in any case, and holds no space or control character.
bool HasScheme(std::string_view address, std::string_view scheme);

/// True for an http or https address.
bool IsWebAddress(std::string_view address);

/// The host of a web address, or empty when it has none or has user details, which would hide the true host.
std::string_view HostOf(std::string_view address);

/// True for an https address with a host.
bool IsHttpsAddress(std::string_view address);

}  // namespace Engine
