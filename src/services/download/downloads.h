// Waiting for downloads in the frame, and the credential that some of them carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"
#include "engine/async/task.h"
#include "engine/system/file_system.h"
#include "engine/system/http.h"

namespace Brimvale {

/// Sends the request and waits for it, polling once a frame. Dropping the task cancels the transfer.
Task<HttpResponse> Download(HttpRequest request);

/// True where the download credential may go: an https address, or plain http to this machine.
bool MayCarryCredential(std::string_view address);

/// The "Authorization" header that carries the download credential of the operator's settings, for an address that may
/// carry it. None for any other address; an empty list where no credential is set.
Option<std::vector<HttpHeader>> CredentialHeaders(std::string_view address);

/// Fetches a text by GET, and tries again at once, up to `retries` more times, when that fails.
Task<Option<std::string>> GetText(std::string url, std::uint32_t retries);

/// Moves a cached file that no longer reads to its name + ".rejected", in place of an older one, so that it is not read
/// again and the next download takes its place.
void SetAsideDamaged(const DataPath& path);

/// The text with every byte but letters, digits and "-._~" written as "%XX", to be one piece of an address.
std::string PercentEncode(std::string_view text);

}  // namespace Brimvale
