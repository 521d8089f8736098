/*
 * Numbers a doll's ailments in powers of two, with None as 1 and not 0.
 */
#pragma once

#include "core/enum_names.h"

namespace Vozira {

/// What can ail a doll.
enum class DiseaseType {
  None = 1,
  Flu = 2,
  BrokenLeftArm = 4,
  BrokenRightArm = 8,
  BrokenLeftLeg = 16,
  BrokenRightLeg = 32,
  Dizziness = 64,
  Teeth = 128,
};

}  // namespace Vozira

// Must name the new highest value if one is added above Teeth.
template <>
inline constexpr int Brimvale::kHighestEnumValue<Vozira::DiseaseType> = static_cast<int>(Vozira::DiseaseType::Teeth);
