#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
set -euo pipefail
# Only what something here uses: every package is a few seconds more of a new machine's first ./test. The tests draw no
# window (the offscreen platform), no build step includes the ODBC headers, and nothing opens SQLite through Qt's driver
# (the embedded server links SQLite itself; Qt's SQL module brings a driver of its own choice).
packages=(
  cmake ninja-build g++ clang pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libgl-dev
  libsqlite3-dev libxlsxwriter-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the ODBC driver manager, the SQL Server driver and the SQLite driver the ODBC connection's tests log in through
  unixodbc libsqliteodbc tdsodbc
  # the PDF library the tests read prints with, and pdftotext, which the tests of that reading compare it with
  poppler-utils libpoppler-private-dev
  # tar's xz, which unpacks the data folders of earlier releases kept in tests/data/releases
  xz-utils
  clang-format
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  install() { DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; }
  # The machine's package lists are tried first: an update reads every list again (several seconds), and lists that
  # name every package still hold their files' places on the mirror. A machine without lists, or with lists the
  # mirror has moved past (a package unknown, a download not found), updates them and installs again.
  if ! { [ -n "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -print -quit 2>/dev/null)" ] && install; }; then
    # The package lists alone: no translations of their descriptions.
    $SUDO apt-get update -qq -o Acquire::Languages=none
    install
  fi
fi

# The program names its ODBC drivers (FreeTDS for SQL Server; SQLite3 in the tests) as unixODBC's driver list
# registers them. The packages register themselves when their installer is told to, so a machine where that
# was skipped gets them registered here.
register_odbc_driver() {
  local name="$1" template="$2"
  if ! odbcinst -q -d -n "$name" >/dev/null 2>&1 && [ -f "$template" ]; then
    echo "Registering the ODBC driver $name"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO odbcinst -i -d -f "$template" >/dev/null
  fi
}
register_odbc_driver FreeTDS /usr/share/tdsodbc/odbcinst.ini
register_odbc_driver SQLite3 /usr/share/sqliteodbc/unixodbc.ini
