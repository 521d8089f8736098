/*
 * Keeps a chain of app-locals whose head moves on before each destroy, so destructors may append.
 */
#include "core/app_local.h"

namespace Brimvale {
namespace {

AppLocalDetail::Link* newest = nullptr;

}  // namespace

void AppLocalDetail::Append(Link& link) { link.older = std::exchange(newest, &link); }

void ResetAppLocals() {
  while (newest) std::exchange(newest, newest->older)->destroy();
}

}  // namespace Brimvale
