/*
 * Builds the privacy page's box about the seal from a template and hands the same gate to the box
 * and to its seals.
 */
#include "services/parents/privo_privacy_section.h"

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "services/assets/resources.h"

namespace Brimvale {

void PrivoPrivacySection::Describe(Fields& fields) {
  fields.Add("_privoBoxGroup", _privoBoxGroup).Required();
  fields.Add("_seals", _seals);
}

PrivoPrivacySection* PrivoPrivacySection::Instantiate(Entity& container, Handle<IKidLock> kidLock,
                                                      std::function<void()> onVisibilityChanged) {
  const auto found = LoadResource<Template>(kTemplate);
  if (!found) {
    Log::Error(FormatText("Template not found in resources: {}", kTemplate));
    return nullptr;
  }
  auto& section = found->Instantiate(container).RequireComponent<PrivoPrivacySection>();
  section._privoBoxGroup->Init(kidLock);
  for (const Handle<PrivoSeal>& seal : section._seals) seal->Init(kidLock);
  // Tracking the subscription on the section ends the callback with it, which matters because the
  // privacy page passes a lambda that holds a bare `this`.
  section.tracker().Track(section._privoBoxGroup->visibilityChanged().Subscribe(std::move(onVisibilityChanged)));
  return &section;
}

}  // namespace Brimvale
