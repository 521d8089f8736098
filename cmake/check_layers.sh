#!/usr/bin/env bash
# Run in src/ with one FOLDER=VISIBLE|VISIBLE|... argument for each folder. Fails on an include from any other folder,
# and on a heavy outside library in a header that gameplay code can include.
set -uo pipefail
status=0

complain() {
  [[ -n $2 ]] || return 0
  printf '%s\n%s\n' "$1" "$2" >&2
  status=1
}

for rule in "$@"; do
  folder=${rule%%=*}
  [[ -d $folder ]] || continue
  complain "$folder includes from a folder that it does not need (see src/CMakeLists.txt):" \
    "$(grep -rnE '^#include "' "$folder" | grep -vE "#include \"(${rule#*=})/")"
done

complain "Keep these libraries out of gameplay headers:" \
  "$(grep -rnE --include='*.h' '^#include (<(SDL|GLES|EGL|AL/|box2d|curl|nlohmann/json\.hpp)|"engine/system/json\.h")' \
    core reactive toolkit services game 2>/dev/null)"
exit $status
