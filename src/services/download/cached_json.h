#pragma once

#include <string>

#include "core/log.h"
#include "core/option.h"
#include "engine/async/task.h"
#include "engine/scene/runtime.h"
#include "engine/system/file_system.h"
#include "engine/system/platform.h"
#include "services/download/downloads.h"

namespace Brimvale {

/// One JSON document from a server, cached as the text that came: ask for the copy on the device or for a fresh one,
/// which replaces it when it parses. A cached copy that does not parse is set aside, so it is read only once. T reads
/// itself with `static Option<T> FromJsonText(text)`, which gives none for "null" and throws for a text that does not
/// fit. The download carries the operator's credential. A name that is no plain file name yields no document at all.
/// The cache file is read and written off the frame loop; the document arrives in a later frame.
template <class T>
class CachedJson {
 public:
  explicit CachedJson(std::string fileName) : fileName(std::move(fileName)) {
    if (IsPlainFileName(this->fileName)) cachePath = DataPath("CachedTexts/" + this->fileName + ".json");
  }

  Task<Option<T>> TryLoadCurrentLocal() const {
    if (!HasFile()) co_return None;
    const DataPath path = *cachePath;
    const CachedCopy copy = co_await ReadCachedCopy(path);
    if (!copy.isThere()) co_return None;
    Option<T> document = copy.bytes ? TryDeserializeOrLog(*copy.bytes) : None;
    if (!document) co_await SetAsideDamaged(path);
    co_return document;
  }

  /// A failed download does not fall back to the cached copy.
  Task<Option<T>> LoadAndCache(std::string url) const {
    if (!HasFile()) co_return None;
    const Option<std::string> text = co_await DownloadTextAsync(url);
    if (!text) co_return None;
    Option<T> document = TryDeserializeOrLog(*text);
    if (document) Spawn(AppLifetime(), SaveToLocalCache(*cachePath, *text));
    co_return document;
  }

 private:
  bool HasFile() const {
    if (!cachePath) Log::Error(FormatText("The document name \"{}\" cannot name a file.", fileName));
    return cachePath.isSome();
  }

  Option<T> TryDeserializeOrLog(const std::string& text) const {
    try {
      if (Option<T> document = text.empty() ? None : T::FromJsonText(text)) return document;
    } catch (const std::exception& failure) {
      Log::Exception(failure);
      return None;
    }
    Log::Error("Could not parse json of file " + fileName + ".");
    return None;
  }

  /// Not waited for: the document is the caller's already.
  static Task<> SaveToLocalCache(DataPath path, std::string text) {
    try {
      co_await ReplaceFile(std::move(path), std::move(text));
    } catch (const std::exception& failure) {
      Log::Exception(failure);
    }
  }

  static Task<Option<std::string>> DownloadTextAsync(std::string url) {
    const auto fail = [&](std::string_view error) {
      Log::Error(FormatText("Could not download {}. Error: {}.", url, error));
    };
    const Option<std::vector<HttpHeader>> headers = CredentialHeaders(url);
    if (!headers) {
      fail("the download credential goes only to https addresses");
      co_return None;
    }
    const HttpResponse reply = co_await Download({.url = url, .headers = *headers});
    if (!reply.ok()) {
      fail(reply.error);
      co_return None;
    }
    co_return reply.body;
  }

  std::string fileName;
  Option<DataPath> cachePath;
};

}  // namespace Brimvale
