#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "core/ordered_set.h"

namespace Brimvale {

/// Entries arranged by their paths, as files are in folders. This is the root; every node below it is a `Branch`.
template <class Entry, class Segment, class BranchData>
class Tree {
 public:
  struct Branch;

  /// `createBranchData(entry, pathSoFar)` runs once for each branch, with the first entry whose path needs it.
  static Tree Create(auto&& entries, auto&& getPathSegments, auto&& createBranchData) {
    Tree root;
    for (const Entry& entry : entries) {
      std::vector<Segment> path;
      Tree* node = &root;
      for (const auto& segment : getPathSegments(entry)) {
        std::unique_ptr<Branch>& branch = node->_branches[path.emplace_back(segment)];
        if (!branch) branch.reset(new Branch{{}, createBranchData(entry, std::span<const Segment>(path))});
        node = branch.get();
      }
      node->_values.Add(entry);
    }
    return root;
  }

  const std::map<Segment, std::unique_ptr<Branch>>& branches() const { return _branches; }
  /// The entries whose path ends here.
  const OrderedSet<Entry>& allValues() const { return _values; }
  std::size_t branchesCount() const { return _branches.size(); }
  std::size_t valuesCount() const { return _values.size(); }

  /// The entries here and anywhere below.
  std::size_t nestedCount() const {
    std::size_t count = valuesCount();
    for (const auto& [segment, branch] : _branches) count += branch->nestedCount();
    return count;
  }

  /// Removes the entry from this node and from its direct children, but from no deeper node.
  void RemoveValue(const Entry& entry) {
    for (const auto& [segment, branch] : _branches) branch->_values.Remove(entry);
    _values.Remove(entry);
  }

  /// Walks depth first: a node's branches in the order of their segments, then its entries. What the visitor returns
  /// on opening a node is that node's scope. It must not change the tree, and has these methods:
  ///
  ///   Scope BeforeRoot(root)                            void AfterRoot(root, scope)
  ///   Scope BeforeBranch(segment, branch, parentScope)  void AfterBranch(segment, branch, scope)
  ///   void ForValue(entry, scope)
  void Visit(auto&& visitor) {
    auto scope = visitor.BeforeRoot(*this);
    VisitContents(visitor, scope);
    visitor.AfterRoot(*this, scope);
  }

 private:
  template <class Scope>
  void VisitContents(auto& visitor, Scope& scope) {
    for (const auto& [segment, branch] : _branches) {
      Scope inner = visitor.BeforeBranch(segment, *branch, scope);
      branch->VisitContents(visitor, inner);
      visitor.AfterBranch(segment, *branch, inner);
    }
    for (const Entry& entry : _values) visitor.ForValue(entry, scope);
  }

  std::map<Segment, std::unique_ptr<Branch>> _branches;
  OrderedSet<Entry> _values;
};

/// A node below the root, with its payload.
template <class Entry, class Segment, class BranchData>
struct Tree<Entry, Segment, BranchData>::Branch : Tree {
  BranchData data;
};

}  // namespace Brimvale
