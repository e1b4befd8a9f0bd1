#!/usr/bin/env bash
# Installs the T-SQL grammar the tests read the procedures' files with (node-sql-parser, from the npm registry) into
# build/tsqlcheck, where the test of those files finds it. Node.js comes from Debian's packages where the machine has
# none. A failed install leaves the test to say it was skipped; the rest of ./test goes on.
set -uo pipefail
cd "$(dirname "$0")/../.."
version=5.4.0
target=build/tsqlcheck
if [ -f "$target/node_modules/node-sql-parser/package.json" ] &&
  grep -q "\"version\": \"$version\"" "$target/node_modules/node-sql-parser/package.json"; then
  exit 0
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  missing=()
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { $SUDO apt-get update -qq -o Acquire::Languages=none &&
      DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } ||
    { echo "tsqlcheck: Node.js could not be installed; the T-SQL parse check will be skipped." >&2; exit 0; }
fi
mkdir -p "$target"
npm install --prefix "$target" --no-package-lock --no-save --no-audit --no-fund --silent "node-sql-parser@$version" ||
  echo "tsqlcheck: node-sql-parser could not be installed; the T-SQL parse check will be skipped." >&2
exit 0
