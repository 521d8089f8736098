#include "services/download/register.h"

#include "services/download/async_image.h"

namespace Brimvale {

void RegisterDownload(TypeRegistry& types) { types.AddComponents<AsyncImage>(); }

}  // namespace Brimvale
