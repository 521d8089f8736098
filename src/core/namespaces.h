// The four namespaces see one another's names, so code writes `Option` and `Entity` unqualified wherever it stands.
// What a file may use is decided by the layers, that is, by what it may include.
#pragma once

namespace Brimvale {}  // namespace Brimvale
namespace Quillkit {}  // namespace Quillkit
namespace Engine {}
namespace Vozira {}  // namespace Vozira

namespace Brimvale {
using namespace Engine;
using namespace Quillkit;
}  // namespace Brimvale

namespace Quillkit {
using namespace Brimvale;
}

namespace Engine {
using namespace Brimvale;
}

namespace Vozira {
using namespace Brimvale;
}
