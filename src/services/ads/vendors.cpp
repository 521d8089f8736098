/*
 * Sets up the app's default ad sources and turns a vendor's ad info into analytics parameters.
 * AdVendors holds the table of network makers from which the waterfall builder creates networks.
 */
#include "services/ads/vendors.h"

#include "core/app_local.h"
#include "services/ads/local_mediation.h"
#include "services/ads/mediation_an.h"

namespace Brimvale {

Analytics::Parameters MediationAdInfo::ToParams() const {
  Analytics::Parameters parameters;
  // Leaves out a field that the vendor did not give, so a missing revenue can be told from a
  // revenue of 0.
  const auto add = [&parameters](const char* name, const auto& value) {
    if (value) parameters.push_back({name, *value});
  };
  add("auctionId", auctionId);
  add("adUnit", adUnit);
  add("ab", ab);
  add("segmentName", segmentName);
  add("adNetwork", adNetwork);
  add("instanceName", instanceName);
  add("instanceId", instanceId);
  add("revenue", revenue);
  add("precision", precision);
  add("lifetimeRevenue", lifetimeRevenue);
  add("encryptedCPM", encryptedCPM);
  return parameters;
}

AdVendors& AdVendors::Current() { return AppLocal<AdVendors>(); }

AdVendors::AdVendors()
    : mediation(std::make_shared<LocalMediation>()),
      advertisingId([]() -> AdvertisingIdInfo { throw Exception("This device has no advertising id."); }) {
  // Reads mediation when the network is made, so a vendor swapped in before then is used. It
  // captures this, so a copied AdVendors would still read the original's vendor.
  networks[AdNetworkType::Mediation] = [this](const AdsConfig& config, const AdEventsReporter& reporter) {
    return std::make_shared<MediationAN>(mediation, config, reporter);
  };
}

}  // namespace Brimvale
