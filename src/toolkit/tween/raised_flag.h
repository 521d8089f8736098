#pragma once

#include "core/namespaces.h"

namespace Quillkit {

/// Keeps a flag true until the end of the scope, however that ends.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : _flag(flag) { _flag = true; }
  RaisedFlag(const RaisedFlag&) = delete;
  ~RaisedFlag() { _flag = false; }

 private:
  bool& _flag;
};

}  // namespace Quillkit
