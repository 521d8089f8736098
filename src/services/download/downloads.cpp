#include "services/download/downloads.h"

#include <fmt/format.h>

#include <array>
#include <cctype>

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/system/platform.h"
#include "services/contracts/operator_settings.h"

namespace Brimvale {
namespace {

constexpr std::array kLoopbackHosts = {"127.0.0.1", "localhost", "[::1]"};

}  // namespace

Task<HttpResponse> Download(HttpRequest request) {
  const auto transfer = Platform::Current().http().Send(std::move(request));
  while (!transfer->done()) co_await Yield();
  co_return transfer->response();
}

bool MayCarryCredential(std::string_view address) {
  if (IsHttpsAddress(address)) return true;
  if (!HasScheme(address, "http")) return false;
  return std::ranges::find(kLoopbackHosts, HostOf(address)) != kLoopbackHosts.end();
}

Option<std::vector<HttpHeader>> CredentialHeaders(std::string_view address) {
  if (!MayCarryCredential(address)) return None;
  const std::string credential = OperatorSetting("downloadCredential");
  if (credential.empty()) return std::vector<HttpHeader>();
  return std::vector<HttpHeader>{{"Authorization", "Basic " + credential}};
}

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const char letter : text) {
    const auto byte = static_cast<unsigned char>(letter);
    if (std::isalnum(byte) || letter == '-' || letter == '.' || letter == '_' || letter == '~') {
      encoded += letter;
    } else {
      encoded += fmt::format("%{:02X}", byte);
    }
  }
  return encoded;
}

Task<Option<std::string>> GetText(std::string url, std::uint32_t retries) {
  for (std::uint32_t left = retries;; --left) {
    const HttpResponse reply = co_await Download({.url = url});
    if (reply.ok()) co_return reply.body;
    if (left == 0) {
      Log::Error(FormatText("Could not download {}. Error: {}.", url, reply.error));
      co_return None;
    }
  }
}

Task<Option<std::string>> ReadFileIfThere(DataPath path) {
  co_return co_await OffFrameLoop<Option<std::string>>([path](IFileSystem& files) -> Option<std::string> {
    if (!files.Exists(path)) return None;
    return files.Read(path);
  });
}

Task<CachedCopy> ReadCachedCopy(DataPath path) {
  CachedCopy copy;
  try {
    copy.bytes = co_await ReadFileIfThere(std::move(path));
  } catch (const std::exception& failure) {
    Log::Exception(failure);
    copy.isUnreadable = true;
  }
  co_return copy;
}

Task<> ReplaceFile(DataPath path, std::string bytes) {
  co_await OffFrameLoop<Unit>([path, bytes = std::move(bytes)](IFileSystem& files) {
    files.Replace(path, bytes);
    return Unit();
  });
}

Task<> SetAsideDamaged(DataPath path) {
  try {
    co_await OffFrameLoop<Unit>([path](IFileSystem& files) {
      const DataPath aside = path.WithSuffix(".rejected");
      if (files.Exists(aside)) files.Remove(aside);
      files.Rename(path, aside);
      return Unit();
    });
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
}

}  // namespace Brimvale
