/*
 * Builds responses, holds a transfer's result until it is finished, and tests addresses by plain
 * text search. The https test joins the scheme check with the host lookup, so it needs both to
 * succeed.
 */
#include "engine/system/http.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine {

HttpResponse HttpResponse::Reply(int status, std::string body) {
  // Integer division keeps the hundreds: 204 gives 2, 302 gives 3. The error text set below is
  // what turns ok() false.
  const bool success = status / 100 == 2;
  return {status, std::move(body), success ? "" : fmt::format("HTTP status {}", status)};
}

const HttpResponse& HttpTransfer::response() const {
  if (!_done) throw std::logic_error("The transfer has no response yet.");
  return _response;
}

void HttpTransfer::Finish(HttpResponse response) {
  _response = std::move(response);
  _done = true;
}

bool HasScheme(std::string_view address, std::string_view scheme) {
  const auto lower = [](unsigned char letter) { return std::tolower(letter); };
  const auto blank = [](unsigned char letter) { return letter == ' ' || std::iscntrl(letter); };
  const std::size_t colon = address.find(':');
  return colon != std::string_view::npos && std::ranges::equal(address.substr(0, colon), scheme, {}, lower, lower) &&
         std::ranges::none_of(address, blank);
}

bool IsWebAddress(std::string_view address) { return HasScheme(address, "http") || HasScheme(address, "https"); }

std::string_view HostOf(std::string_view address) {
  const std::size_t start = address.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = address.substr(start + 3);
  // Cut before looking for "@", so that one in a path or query does not count as user details.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (rest.find('@') != std::string_view::npos) return {};
  // A bracketed IPv6 host has colons of its own, so it ends at the bracket. Without a closing one,
  // npos + 1 wraps to 0 and the host is empty.
  if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
  return rest.substr(0, rest.find(':'));
}

bool IsHttpsAddress(std::string_view address) { return HasScheme(address, "https") && !HostOf(address).empty(); }

}  // namespace Engine
