/*
 * Closes the overlay when the cross promo opens. The token from OnEnable lets OnDisable remove
 * exactly that callback.
 */
#include "services/shell/loader.h"

#include "engine/content/fields.h"
#include "services/contracts/interstitials.h"

namespace Brimvale {

void Loader::Describe(Fields& fields) { fields.Add("m_Root", m_Root).Required(); }

void Loader::OnEnable() {
  _onPromoOpened = onCrossPromoOpened().Add([this] { Close(); });
}

void Loader::OnDisable() { onCrossPromoOpened().Remove(_onPromoOpened); }

}  // namespace Brimvale
