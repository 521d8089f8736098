#pragma once

#include <vector>

#include "game/objects/object_init.h"

namespace Vozira {

/// The largest thing that a place takes.
struct SizeRestriction {
  Vector2 centerOffset{0, 0};
  float horizontalExtent = 1;  ///< Half the width.
  float verticalExtent = 1;    ///< Half the height.

  void Describe(Fields& fields);
  bool Fits(const SortingData& sortingData) const;
};

/// Something whose object carries others, which then sort and move with it: a surface, a holder, a doll.
/// Inherit it virtually.
class IObjectGroup : public virtual IProperty {
 public:
  /// How many groups deep `Depth` looks. It is what ends a circle of groups.
  static constexpr int kMaxRecursionDepth = 120;

  /// A snapshot of what it carries directly, in order. Every walk below is made of this.
  virtual std::vector<ObjectInit*> GetMembers() const = 0;
  /// Gives the members their z.
  virtual void Sort(bool isInitial) = 0;
  /// The room along z that it needs with its members.
  virtual float Depth(int recursionDepth) const = 0;

  virtual Option<ObjectInFront> objectInFront() const { return None; }
  virtual Option<SizeRestriction> sizeRestriction() const { return None; }
  /// Moves the sorting positions of the members, and of what they carry.
  virtual void UpdateSortingPosition(Vector2 delta);
  /// All that it carries, each before what lies on it, and last its own object.
  virtual std::vector<ObjectInit*> GetAllRelatedObjects() const;
  /// The outermost group, going up through what its object is snapped onto or is a base object of.
  virtual IObjectGroup& FindRootIObjectGroup();

  /// Visits the members, depth first, but not its own object.
  void RunActionOnSnappedObjectsRecursive(const ObjectVisitor& actionOnVisit) const;
  /// Everything that such a walk reaches.
  std::vector<ObjectInit*> GetAllSnappedObjects() const;

 protected:
  /// The members' depths at that recursion depth, each with its padding, and the depth of the object in front.
  float DepthOfLoad(int recursionDepth) const;
};

}  // namespace Vozira
