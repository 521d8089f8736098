/*
 * Turns link ids from the legal texts into addresses from the operator's settings and opens them
 * through the gate.
 */
#include "services/parents/links_library.h"

#include "core/log.h"
#include "services/contracts/operator_settings.h"

namespace Brimvale {
namespace {

std::string SupportMail() {
  const std::string mail = OperatorSetting("supportMail");
  // Without this check a missing mail would become a bare "mailto:", which is no longer empty.
  return mail.empty() ? "" : "mailto:" + mail;
}

}  // namespace

Option<std::string> LinksLibrary::GetLinkFromLinkId(const std::string& linkId) {
  // A known id without a setting gives an empty address, not `None`, so only unknown ids are
  // logged.
  if (linkId == "contact_support" || linkId == "contact_privacy") return Some(SupportMail());
  if (linkId == "zibo_website") return Some(OperatorSetting("webSite"));
  Log::Error("Website was not found for linkId \"" + linkId + "\". Need to add this link to LinksLibrary.");
  return None;
}

void OpenLinkBehindGate(const Handle<IKidLock>& kidLock, const std::string& linkId) {
  if (const Option<std::string> address = LinksLibrary::GetLinkFromLinkId(linkId)) {
    OpenAddressBehindGate(kidLock, *address);
  }
}

std::string CertificationPage() { return OperatorSetting("certificationPage"); }

}  // namespace Brimvale
