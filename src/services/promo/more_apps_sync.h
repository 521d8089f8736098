#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/future.h"
#include "core/log.h"
#include "core/string_exts.h"
#include "engine/render/image_codec.h"
#include "engine/scene/entity.h"
#include "services/download/cached_texture.h"
#include "services/download/server_requests.h"
#include "services/promo/more_apps_info.h"

namespace Brimvale {

/// Downloads a reply of type T and the pictures that it names, and keeps them only once all have come: the reply
/// under `m_PrefsKey` in the settings, the pictures in `GetPersistentPath()`. Nothing reaches a path outside that
/// folder, whatever names the server gives.
template <class T>
class UniversalServerAdverts : public UniversalServerNegotiator {
 public:
  void OnFixedUpdate() override { Poll(); }

  /// The picture in the folder, or none when it is not there. One that is there but does not read rejects the kept
  /// download.
  Option<AssetRef<Texture>> LoadPersistentImage(const std::string& folder, const std::string& name) {
    const Option<DataPath> path = PathIn(folder, name);
    if (!path || !Platform::Current().files().Exists(*path)) return None;
    Option<AssetRef<Texture>> picture = LoadPicture(*path);
    if (!picture) RejectKeptDownload();
    return picture;
  }

 protected:
  explicit UniversalServerAdverts(std::string prefsKey) : m_PrefsKey(std::move(prefsKey)) {}

  virtual void DownloadMainJson(const std::string& /*version*/) {}
  virtual void RequestPngs(const T& /*reply*/) {
    Log::Info("Json no requests for pngs" + ToString());
    m_JsonRequest = nullptr;
  }
  virtual void DownloadedSuccessfull() {}
  /// Throws for a name that cannot be a file of the folder.
  virtual void SaveFile(const std::string& folder, const std::string& bytes, const std::string& name) {
    const Option<DataPath> path = PathIn(folder, name);
    if (!path) throw Exception(FormatText("The picture \"{}\" cannot be a file of {}.", name, folder));
    Platform::Current().files().Replace(*path, bytes);
  }
  /// Throws for a text that is not Base64 of a PNG or JPEG picture.
  virtual void SaveFileFrom64(const std::string& folder, const std::string& text, const std::string& name) {
    const std::string bytes = DecodeBase64(text);
    MeasureImage(bytes);
    SaveFile(folder, bytes, name);
  }
  /// The data folder's folder of this version, as "MoreApps/7".
  virtual std::string GetPersistentPath() const = 0;
  /// Forgets that the kept reply and pictures are whole, so that no later start draws from them and the next one that
  /// reaches the server downloads them again. They stay where they are until that download replaces them.
  virtual void RejectKeptDownload() = 0;

  /// The path of a file in the folder, if both are plain names.
  static Option<DataPath> PathIn(const std::string& folder, const std::string& name) {
    if (!IsPlainFileName(name)) return None;
    try {
      return DataPath(folder + "/" + name);
    } catch (const FileError&) {
      return None;
    }
  }

  void Stop() {
    m_JsonRequest = nullptr;
    m_PngRequests = None;
  }

  void AddPngRequest(const std::string& url, const std::string& name) {
    auto request = std::make_shared<PngRequest>(url, name);
    Request(request);
    m_PngRequests->push_back(std::move(request));
  }

  std::string ToString() const { return FormatText("{} ({})", name(), ShortTypeName(typeid(*this))); }

  std::shared_ptr<JsonRequest<T>> m_JsonRequest;
  Option<std::vector<std::shared_ptr<PngRequest>>> m_PngRequests;
  std::string m_PrefsKey;

 private:
  void Poll() {
    if (!m_JsonRequest) return;
    try {
      PollRequests();
    } catch (const std::exception& failure) {
      Log::Exception(failure);
      Stop();
    }
  }

  void PollRequests() {
    switch (m_JsonRequest->State) {
      case ServerRequestState::Initial: return;
      case ServerRequestState::Error:
        Log::Error("Cant download json request so abort update " + ToString());
        return Stop();
      case ServerRequestState::Completed: break;
    }
    if (!m_PngRequests) {
      Log::Debug("PNGS " + ToString());
      return RequestPngs(m_JsonRequest->GetObject());
    }
    const auto isIn = [](ServerRequestState state) {
      return [state](const auto& request) { return request->State == state; };
    };
    if (std::ranges::any_of(*m_PngRequests, isIn(ServerRequestState::Error))) {
      Log::Error("Textures download has errors " + ToString());
      return Stop();
    }
    if (std::ranges::all_of(*m_PngRequests, isIn(ServerRequestState::Completed))) Finish();
  }

  void Finish() {
    Log::Info("FULL OK " + ToString());
    for (const auto& request : *m_PngRequests)
      SaveFile(GetPersistentPath(), request->GetData(), request->GetName() + ".png");
    SettingsStore::Current().SetString(m_PrefsKey, m_JsonRequest->GetJson());
    SettingsStore::Current().Save();
    Log::Info("FINISHED " + ToString() + " " + m_PrefsKey);
    DownloadedSuccessfull();
    Stop();
  }
};

/// The version of what the server promotes, asked once for the running app and shared by the panel and the button.
/// None when the server cannot be reached or answers with a text that cannot name a folder.
Future<Option<std::string>> MoreAppsVersion(Lifetime& lifetime, const MaServicesDataJson& data);

/// The data side of the more-apps panel: downloads the apps when the server's version is new, and draws the panel
/// from the stored copy with `Setup`.
class MoreAppsBase : public UniversalServerAdverts<MoreAppsInfo> {
 public:
  /// Starts the sync, or repeats it.
  void Init();

 protected:
  MoreAppsBase() : UniversalServerAdverts("MoreAppsInfo") {}

  /// Draws from `m_MoreAppsInfo`, which holds the stored reply.
  virtual void Setup() {}

  void DownloadMainJson(const std::string& version) override;
  void RequestPngs(const MoreAppsInfo& reply) override;
  void DownloadedSuccessfull() override;
  std::string GetPersistentPath() const override { return "MoreApps/" + m_RemoteVersion; }
  void RejectKeptDownload() override;

  void LoadFromPersistentIfPossible();

  MoreAppsInfo m_MoreAppsInfo;
  std::string m_RemoteVersion;

 private:
  void OnVersion(const Option<std::string>& version);
  void RequestPicture(const std::string& binary, const std::string& url, const std::string& name);
  /// Drops the download and the kept reply of its version, so that the next start asks again.
  void Reject(std::string_view why);
};

/// The data side of the more-apps button: downloads its picture when the server's version is new.
class MoreAppsIconBase : public UniversalServerAdverts<MoreAppsIconInfo> {
 public:
  /// Starts the sync for `m_RemoteVersion`.
  void Init();
  virtual void OpenStore() {}

 protected:
  MoreAppsIconBase() : UniversalServerAdverts("MoreAppsIconInfo") {}

  virtual void Setup() {}

  void DownloadMainJson(const std::string& version) override;
  void RequestPngs(const MoreAppsIconInfo& reply) override;
  void DownloadedSuccessfull() override;
  std::string GetPersistentPath() const override { return "MoreAppsIconInfo/" + m_RemoteVersion; }
  void RejectKeptDownload() override;

  /// Waits for the server's version, then syncs.
  void StartSync();
  void LoadFromPersistentIfPossible();

  MoreAppsIconInfo m_MoreAppsIconInfo;
  std::string m_RemoteVersion;
};

}  // namespace Brimvale
