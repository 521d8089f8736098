/*
 * Keeps the promoted apps and the button's picture in step with the server. Panel and button share
 * one version request; each compares the answer with the version it stored last, then either draws
 * from its kept copy or downloads a new one. The base class polls a download on the fixed tick,
 * calls RequestPngs when the JSON is in, and DownloadedSuccessfull once pictures and reply are
 * stored. The stored version is the mark that a kept copy is whole, so it is written last and
 * deleted first when damage shows.
 */
#include "services/promo/more_apps_sync.h"

#include <functional>

#include "core/app_local.h"
#include "engine/async/task.h"
#include "services/download/downloads.h"

namespace Brimvale {
namespace {

constexpr std::string_view kPanelVersionKey = "MoreAppsVersion";
constexpr std::string_view kButtonVersionKey = "MoreAppsIconInfoVersion";
constexpr std::string_view kOfflineVersion = "-";  ///< The button's version when the server gives none.

/// The one version request of the running app.
struct VersionRequest {
  Option<Future<Option<std::string>>> future;
};

// The body becomes part of a folder path such as "MoreApps/7", so a text that is no plain file
// name counts as no version. A failed request and a refused body both complete the promise with
// None, so subscribers still get an answer.
Task<> FetchVersion(Promise<Option<std::string>> promise, std::string url) {
  const HttpResponse reply = co_await Download({.url = url});
  if (reply.ok() && IsPlainFileName(reply.body)) co_return promise.Complete(reply.body);
  if (reply.ok()) Log::Error("More Apps: the server's version cannot name a folder.");
  promise.Complete(None);
}

/// Reads the reply kept under `key` into `into` and draws from it; false when a reply is kept but does not read or
/// cannot be drawn.
template <class T>
bool DrawFromKept(std::string_view key, T& into, const std::function<void()>& setup) {
  SettingsStore& settings = SettingsStore::Current();
  // Having nothing kept is not damage, so the caller has nothing to reject.
  if (!settings.HasKey(key)) return true;
  try {
    Option<T> stored = T::FromJsonText(settings.GetString(key));
    if (!stored) throw Exception(FormatText("The kept reply \"{}\" is empty.", key));
    // Setup draws from the member behind `into`, so this must come first. An exception from the
    // drawing counts as damage too.
    into = std::move(*stored);
    setup();
    return true;
  } catch (const std::exception& failure) {
    Log::Exception(failure);
    return false;
  }
}

/// Forgets the version of a kept download and its kept reply, once.
template <class T>
void ForgetKept(std::string_view versionKey, const std::string& version) {
  SettingsStore& settings = SettingsStore::Current();
  // One drawing can reject the same copy several times, once for each unreadable picture and again
  // for a failure in Setup. After the first call the key is gone and the rest do nothing.
  if (!settings.HasKey(versionKey)) return;
  Log::Warning(FormatText("More Apps: what was kept of version {} is damaged, so it is downloaded again.", version));
  settings.DeleteKey(versionKey);
  JsonRequest<T>::DeleteCacheOf(version);
}

}  // namespace

Future<Option<std::string>> MoreAppsVersion(Lifetime& lifetime, const MaServicesDataJson& data) {
  Option<Future<Option<std::string>>>& future = AppLocal<VersionRequest>().future;
  // The future stays for the life of the app, so later callers get the same answer, even when it
  // was None.
  if (!future) {
    const Promise<Option<std::string>> promise;
    future = promise.future();
    Spawn(lifetime, FetchVersion(promise, data.MoreAppsVersionUrl));
  }
  return *future;
}

void MoreAppsBase::Init() {
  const Option<MaServicesDataJson> data = MAServicesData::GetData();
  if (!data) return;  // No server is set.
  MoreAppsVersion(lifetime(), *data).Subscribe([self = Handle(this)](const Option<std::string>& version) {
    // The answer may come after the panel is gone, which the handle shows.
    if (self) self->OnVersion(version);
  });
}

void MoreAppsBase::OnVersion(const Option<std::string>& version) {
  const std::string cached = SettingsStore::Current().GetString(kPanelVersionKey);
  if (!version) {
    Log::Info("More Apps: using local config because, request failed.");
    // The kept pictures lie in the folder named by their version, so GetPersistentPath must point
    // there before drawing.
    m_RemoteVersion = cached;
    if (cached.empty()) return;  // Nothing whole is kept.
    return LoadFromPersistentIfPossible();
  }
  m_RemoteVersion = *version;
  const bool useLocal = m_RemoteVersion == cached;
  Log::Info(FormatText("More Apps: remote version - {0}, cached version - {1}, useLocal={2}", m_RemoteVersion, cached,
                       useLocal ? "True" : "False"));
  // With "7" stored, an answer of "7" draws the kept copy and "8" starts a download.
  if (useLocal) return LoadFromPersistentIfPossible();
  DownloadMainJson(m_RemoteVersion);
}

void MoreAppsBase::DownloadMainJson(const std::string& version) {
  const Option<MaServicesDataJson> data = MAServicesData::GetData();
  // A request stays in `m_JsonRequest` until Stop clears it, so a repeated Init does not start a
  // second download beside it.
  if (!data || m_JsonRequest) return;
  m_JsonRequest = std::make_shared<JsonRequest<MoreAppsInfo>>(data->MoreAppsLink,
                                                              AppRequestInfo(data->MoreAppsName).GetJson(), version);
  Request(m_JsonRequest);
}

void MoreAppsBase::RequestPngs(const MoreAppsInfo& reply) {
  if (!reply.AppList) return Reject("it has no app list");
  // This must exist before the first AddPngRequest, which appends to it. It also tells the poll
  // that RequestPngs has run; if it stays empty because all pictures came inline, the next poll
  // finishes at once.
  m_PngRequests = std::vector<std::shared_ptr<PngRequest>>();
  try {
    RequestPicture(reply.MainBannerImageBinary, reply.MainBannerImageUrl, "Main");
    RequestPicture(reply.MainBannerIconBinary, reply.MainBannerIconUrl, "MainIcon");
    for (const MoreAppsOtherApps& app : *reply.AppList) {
      // An app whose name cannot be a file name goes without a picture and does not sink the whole
      // reply.
      if (IsPlainFileName(app.Name)) RequestPicture(app.IconBinary, app.IconUrl, app.Name);
    }
  } catch (const std::exception& failure) {
    Reject(failure.what());
  }
}

void MoreAppsBase::RequestPicture(const std::string& binary, const std::string& url, const std::string& name) {
  if (binary.empty()) return AddPngRequest(url, name);
  // Inline pictures are written right away, downloaded ones when all have come. Both end under the
  // same name, such as "Main.png".
  SaveFileFrom64(GetPersistentPath(), binary, name + ".png");
}

void MoreAppsBase::Reject(std::string_view why) {
  Log::Error(FormatText("More Apps: the reply of version {} is refused, since {}.", m_RemoteVersion, why));
  // The cached reply has to go before Stop, which lets go of the request.
  if (m_JsonRequest) m_JsonRequest->DeleteCache();
  Stop();
}

void MoreAppsBase::DownloadedSuccessfull() {
  SettingsStore::Current().SetString(kPanelVersionKey, m_RemoteVersion);
  SettingsStore::Current().Save();
  LoadFromPersistentIfPossible();
}

void MoreAppsBase::LoadFromPersistentIfPossible() {
  if (!DrawFromKept(m_PrefsKey, m_MoreAppsInfo, [this] { Setup(); })) RejectKeptDownload();
}

void MoreAppsBase::RejectKeptDownload() { ForgetKept<MoreAppsInfo>(kPanelVersionKey, m_RemoteVersion); }

void MoreAppsIconBase::StartSync() {
  const Option<MaServicesDataJson> data = MAServicesData::GetData();
  if (!data) return;  // No server is set.
  MoreAppsVersion(lifetime(), *data).Subscribe([self = Handle(this)](const Option<std::string>& version) {
    if (!self) return;
    self->m_RemoteVersion = version.GetOrElse(std::string(kOfflineVersion));
    self->Init();
  });
}

void MoreAppsIconBase::Init() {
  const std::string cached = SettingsStore::Current().GetString(kButtonVersionKey);
  // The empty check makes a button with nothing stored download even if `m_RemoteVersion` is empty
  // as well.
  if (cached.empty() || cached != m_RemoteVersion) return DownloadMainJson(m_RemoteVersion);
  LoadFromPersistentIfPossible();
}

void MoreAppsIconBase::DownloadMainJson(const std::string& version) {
  const Option<MaServicesDataJson> data = MAServicesData::GetData();
  if (!data || m_JsonRequest) return;
  m_JsonRequest = std::make_shared<JsonRequest<MoreAppsIconInfo>>(
      data->MoreAppsIconLink, AppRequestInfo(data->MoreAppsName).GetJson(), version);
  Request(m_JsonRequest);
}

void MoreAppsIconBase::RequestPngs(const MoreAppsIconInfo& reply) {
  try {
    if (reply.IconBinary.empty()) throw Exception("it has no picture");
    // The picture came inside the reply, so there is nothing more to request. The empty list lets
    // the next poll finish; left at None, it would call this method again.
    m_PngRequests = std::vector<std::shared_ptr<PngRequest>>();
    SaveFileFrom64(GetPersistentPath(), reply.IconBinary, "Icon.png");
  } catch (const std::exception& failure) {
    Log::Error(FormatText("More Apps: the button's reply of version {} is refused, since {}.", m_RemoteVersion,
                          failure.what()));
    m_JsonRequest->DeleteCache();
    Stop();
  }
}

void MoreAppsIconBase::DownloadedSuccessfull() {
  // Finish has already stored the reply and picture, so the version now vouches for both, and
  // drawing reads them back from there.
  SettingsStore::Current().SetString(kButtonVersionKey, m_RemoteVersion);
  SettingsStore::Current().Save();
  LoadFromPersistentIfPossible();
}

void MoreAppsIconBase::LoadFromPersistentIfPossible() {
  if (!DrawFromKept(m_PrefsKey, m_MoreAppsIconInfo, [this] { Setup(); })) RejectKeptDownload();
}

void MoreAppsIconBase::RejectKeptDownload() { ForgetKept<MoreAppsIconInfo>(kButtonVersionKey, m_RemoteVersion); }

}  // namespace Brimvale
