#!/usr/bin/env bash
# Installs the Debian packages a build step needs, when they are missing.
#   .ci/install-packages.sh test    what `make test` needs
#   .ci/install-packages.sh ci      that, and what the benchmarks and the client test need
#   .ci/install-packages.sh fuzz    what `make fuzz` needs (clang and libFuzzer)
# As root it runs apt-get itself (sudo when it needs no password); otherwise it names the
# apt-get command to run and fails.
set -euo pipefail

build=(cmake g++ make)
test=(pkg-config libgtest-dev libvterm-dev tmux libical-dev libicu-dev libcurl4-openssl-dev libxml2-dev)
servers=(radicale xandikos python3-caldav)  # the CalDAV servers the sync is tested against, and a client not ours
bench=(libbenchmark-dev libical-dev remind calcurse)
clients=(khal)  # the calendar client an exported file is read back with, end to end
fuzz=(clang-14 libclang-rt-14-dev)

case "${1:-test}" in
  test) wanted=("${build[@]}" "${test[@]}" "${servers[@]}") ;;
  ci) wanted=("${build[@]}" "${test[@]}" "${servers[@]}" "${bench[@]}" "${clients[@]}") ;;
  fuzz) wanted=("${build[@]}" "${fuzz[@]}") ;;
  *) echo "usage: $0 [test|ci|fuzz]" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "These packages are missing: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq "${missing[@]}"
