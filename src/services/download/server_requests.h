#pragma once

#include <memory>
#include <string>

#include "core/errors.h"
#include "engine/async/task.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/system/http.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"

namespace Brimvale {

/// The value of a form field, with "+" for a space.
std::string FormEncode(std::string_view value);

enum class ServerRequestState { Initial, Completed, Error };

/// How often a request is tried again, and after how long.
struct ServerRequestConstant {
  static constexpr int DefaultTries = 4;
  static constexpr int defaultRetryWait = 3;  ///< Seconds of game time.
};

/// One download that its owner polls: `State` reads `Initial` while it runs or waits to try again, `Completed` once
/// its reply was taken, and `Error` once every try failed.
class ServerRequest {
 public:
  virtual ~ServerRequest() = default;

  /// True to count a transfer's error as no error.
  virtual bool HandleError() { return false; }
  /// Throws for an empty reply.
  virtual void SetData(std::string bytes);
  /// Takes the reply; a throw counts the try as failed.
  virtual void Completed() {}
  /// Starts the transfer and gives true, or gives false when the request has ended without one.
  virtual bool Run() { return true; }
  virtual void Reset();
  virtual std::string ToString() const { return "Server request"; }

  const std::string& GetData() const { return Data; }

  std::unique_ptr<HttpTransfer> Www;
  std::string Data;
  ServerRequestState State = ServerRequestState::Initial;
  int Tries = ServerRequestConstant::DefaultTries;  ///< Tries left after this one; a reset keeps them.
  int RetryWait = ServerRequestConstant::defaultRetryWait;
};

/// The GET of a picture. A reply that is no PNG or JPEG picture counts as a failed try.
class PngRequest final : public ServerRequest {
 public:
  PngRequest(std::string url, std::string name) : m_Url(std::move(url)), m_Name(std::move(name)) {}

  void Completed() override;
  /// Refuses any address but http and https, which then fails for good.
  bool Run() override;
  void Reset() override;
  std::string ToString() const override { return "Png file " + m_Url + " " + m_Name; }

  const std::string& GetName() const { return m_Name; }
  const AssetRef<Texture>& GetTexture() const { return m_Texture; }

 private:
  std::string m_Url;
  std::string m_Name;
  AssetRef<Texture> m_Texture;
};

/// The POST of a JSON text in the form field "text", whose reply is read as T and kept per version in the settings,
/// under "Json_" + `T::kJsonName` + "_" + version. T reads itself with `static Option<T> FromJsonText(text)`. A reply
/// kept from before is answered without a transfer.
template <class T>
class JsonRequest final : public ServerRequest {
 public:
  JsonRequest(std::string url, std::string json, std::string version)
      : m_Url(std::move(url)), m_IniJson(std::move(json)), m_Version(std::move(version)) {}

  bool Run() override {
    if (const std::string cached = GetCached(); !cached.empty()) {
      try {
        Data = cached;
        Completed();
        State = ServerRequestState::Completed;
        return false;
      } catch (const std::exception&) {
        DeleteCache();  // A kept reply that no longer reads counts as none.
        Reset();
      }
    }
    Www = Platform::Current().http().Send({.url = m_Url,
                                           .method = HttpMethod::Post,
                                           .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
                                           .body = "text=" + FormEncode(m_IniJson)});
    return true;
  }

  /// Non-ASCII bytes read as "?", so a server sends such text encoded.
  void Completed() override {
    std::string text = Data;
    for (char& letter : text) {
      if (static_cast<unsigned char>(letter) > 127) letter = '?';
    }
    Option<T> parsed = T::FromJsonText(text);
    if (!parsed) throw Exception("The reply is empty.");
    m_T = std::move(*parsed);
    m_Json = text;
    SaveCache(text);
  }

  void Reset() override {
    ServerRequest::Reset();
    m_T = T();
    m_Json.clear();
  }

  std::string ToString() const override { return "Json " + m_Url + " " + m_Version; }

  std::string GetCached() const { return SettingsStore::Current().GetString(CacheKey()); }
  void SaveCache(const std::string& json) const {
    SettingsStore::Current().SetString(CacheKey(), json);
    SettingsStore::Current().Save();
  }
  /// Forgets the kept reply of this version, so that the next start asks the server again.
  void DeleteCache() const { DeleteCacheOf(m_Version); }
  static void DeleteCacheOf(const std::string& version) {
    SettingsStore::Current().DeleteKey(CacheKeyOf(version));
    SettingsStore::Current().Save();
  }

  const T& GetObject() const { return m_T; }
  const std::string& GetJson() const { return m_Json; }

 private:
  std::string CacheKey() const { return CacheKeyOf(m_Version); }
  static std::string CacheKeyOf(const std::string& version) {
    return "Json_" + std::string(T::kJsonName) + "_" + version;
  }

  std::string m_Url;
  std::string m_IniJson;
  std::string m_Version;
  T m_T{};
  std::string m_Json;
};

/// Runs requests in routines of its own, trying a failed one again after its pause. Its end ends them.
class UniversalServerNegotiator : public Component {
 public:
  void Request(std::shared_ptr<ServerRequest> request);

 protected:
  virtual void Retry(std::shared_ptr<ServerRequest> request);
  virtual void CompletionSuccessfull(ServerRequest&) {}
  virtual void CompletionFailed(ServerRequest&) {}

 private:
  Task<> Serve(std::shared_ptr<ServerRequest> request);
  Task<> RetryAfterPause(std::shared_ptr<ServerRequest> request);
};

}  // namespace Brimvale
