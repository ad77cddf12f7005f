#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds Trelvik, then runs it or its tests.
#   ./setup.sh run    start the program
#   ./setup.sh test   run every test
set -euo pipefail
cd "$(dirname "$0")"

action=${1:-}
case "$action" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-svg-dev poppler-utils libcsv-dev
    fonts-liberation2 python3-ezdxf)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=${TRELVIK_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

if [ "$action" = test ]; then
    # GUI tests need no display.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
else
    exec "$build/trelvik"
fi
