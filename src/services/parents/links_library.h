#pragma once

#include <string>

#include "core/option.h"
#include "services/contracts/kid_lock.h"

namespace Brimvale {

/// The addresses that the legal texts link to by id. Each comes from the operator's settings, and one that is not
/// configured is empty, so that it opens nothing.
namespace LinksLibrary {

/// "contact_support" and "contact_privacy" give the support mail, "zibo_website" the web site. Another id is an error.
Option<std::string> GetLinkFromLinkId(const std::string& linkId);

}  // namespace LinksLibrary

/// Opens the address of a link id once a grown-up has answered the gate. An unknown id is logged and opens nothing.
void OpenLinkBehindGate(const Handle<IKidLock>& kidLock, const std::string& linkId);

/// The certification page of the maker, from the operator's settings. Empty when there is none.
std::string CertificationPage();

}  // namespace Brimvale
