/*
 * Sends a tap on the seal to the certification page by way of the parental gate, until the seal's
 * tracker ends.
 */
#include "services/parents/privo_seal.h"

#include "engine/content/fields.h"
#include "services/parents/links_library.h"

namespace Brimvale {

void PrivoSeal::Describe(Fields& fields) { fields.Add("_button", _button).Required(); }

void PrivoSeal::Init(Handle<IKidLock> kidLock) {
  _button->onClick().Subscribe(tracker(), [kidLock] { OpenAddressBehindGate(kidLock, CertificationPage()); });
}

}  // namespace Brimvale
