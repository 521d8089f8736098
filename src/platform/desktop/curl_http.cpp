/*
 * Runs HTTP requests side by side on one libcurl multi handle, without blocking the caller. Send
 * starts libcurl on first use and makes a transfer, which sets up its easy handle and joins the
 * multi handle, or finishes at once with a failure. Poll moves the transfers on and leads each
 * completion back to its transfer, through the pointer stored in the easy handle. Transfers must
 * go before the client does, since their destructor still uses its multi handle.
 */
#include "platform/desktop/curl_http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>

namespace Engine {
namespace {

constexpr long kMaxRedirects = 5;

/// Why the request must not be sent, or nothing.
std::string_view Objection(const HttpRequest& request) {
  if (!IsWebAddress(request.url)) return "Not an http or https address";
  // Headers are sent one to a line, so a break inside a name or value would turn the rest into a
  // header of its own.
  const auto breaksLine = [](const HttpHeader& header) {
    return (header.name + header.value).find_first_of("\r\n") != std::string::npos;
  };
  return std::ranges::any_of(request.headers, breaksLine) ? "A header holds a line break" : "";
}

/// One request in libcurl's hands.
class CurlTransfer final : public HttpTransfer {
 public:
  CurlTransfer(CURLM* multi, HttpRequest request) : _multi(multi), _request(std::move(request)) {
    if (const std::string_view objection = Objection(_request); !objection.empty()) {
      Finish(HttpResponse::Failure(std::string(objection)));
      return;
    }
    SetContent();
    SetLimits();
    // Poll gets the transfer back through this pointer, and Receive through the next one, so the
    // object must stay at its address.
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Receive);
    if (const CURLMcode result = curl_multi_add_handle(_multi, _easy); result != CURLM_OK) {
      Finish(HttpResponse::Failure(curl_multi_strerror(result)));
    }
  }

  ~CurlTransfer() override {
    // Leaving the multi handle comes first, which also breaks off a transfer under way. The header
    // list goes last, because libcurl uses it without copying.
    curl_multi_remove_handle(_multi, _easy);
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
  }

  void End(CURLcode result) {
    if (result != CURLE_OK) {
      // Receive's refusal of an oversized reply arrives here as a write error.
      Finish(HttpResponse::Failure(result == CURLE_WRITE_ERROR ? "Reply too large" : curl_easy_strerror(result)));
      return;
    }
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    // A status such as 404 also ends here, as a reply and not a failure, since libcurl counts it
    // as a transfer that worked.
    Finish(HttpResponse::Reply(static_cast<int>(status), std::move(_received)));
  }

 private:
  static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* user) {
    CurlTransfer& self = *static_cast<CurlTransfer*>(user);
    // With a limit of 100 bytes and 90 received, a piece of 10 still fits, while one of 11 ends
    // the transfer.
    if (self._received.size() + count > self._request.maxReplyBytes) return CURL_WRITEFUNC_ERROR;
    self._received.append(bytes, count);
    return count;
  }

  void SetContent() {
    curl_easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
    for (const auto& [name, value] : _request.headers) {
      // The list copies the text, so the temporary string may go right after the call.
      _headers = curl_slist_append(_headers, fmt::format("{}: {}", name, value).c_str());
    }
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    if (_request.method == HttpMethod::Post) {
      // The size is given so that a body may hold zero bytes, at which libcurl would otherwise
      // stop. The body itself is not copied and has to stay in `_request`.
      curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
      curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body.data());
    }
  }

  // Unless told otherwise, libcurl verifies certificates and keeps "Authorization" from other hosts.
  void SetLimits() {
    const std::chrono::duration<float> timeout(_request.timeoutSeconds);
    const long milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    // libcurl takes 0 as no limit at all, hence the least of 1: a timeout of 0 seconds becomes 1
    // ms, and 1.5 seconds become 1500.
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, std::max(milliseconds, 1L));
    // Holds for redirects too: what began as https cannot be led on to plain http.
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, HasScheme(_request.url, "https") ? "https" : "http,https");
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Without this, giving up on a transfer waits for its name lookup.
    curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L);
  }

  CURLM* _multi;
  CURL* _easy = curl_easy_init();
  curl_slist* _headers = nullptr;
  HttpRequest _request;
  std::string _received;
};

}  // namespace

CurlHttp::~CurlHttp() {
  if (!_multi) return;
  curl_multi_cleanup(_multi);
  curl_global_cleanup();
}

std::unique_ptr<HttpTransfer> CurlHttp::Send(HttpRequest request) {
  if (!_multi) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
  }
  return std::make_unique<CurlTransfer>(_multi, std::move(request));
}

void CurlHttp::Poll() {
  if (!_multi) return;
  int remaining = 0;
  curl_multi_perform(_multi, &remaining);
  // Performing only moves data; the results wait in this queue, which is emptied on each call.
  while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
    void* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    static_cast<CurlTransfer*>(transfer)->End(message->data.result);
  }
}

}  // namespace Engine
