#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds Trelvik, then runs it, its
# tests, or makes its browser file or its Debian package.
#   ./setup.sh run      start the program
#   ./setup.sh test     run every test, the browser file's included
#   ./setup.sh web      make build-web/trelvik.html
#   ./setup.sh package  make build-package/trelvik_<version>-1_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

action=${1:-}
case "$action" in
run | test | web | package) ;;
*)
    echo "usage: $0 run|test|web|package" >&2
    exit 2
    ;;
esac

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
updated=false
install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        $updated || "${sudo[@]}" apt-get update -q
        updated=true
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

program_packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-svg-dev
    poppler-utils libcsv-dev libexpat1-dev fonts-liberation2 python3-ezdxf nlohmann-json3-dev)
# What the tests of the package's own files read them with.
test_packages=(man-db bash-completion desktop-file-utils appstream)
web_packages=(cmake make patch emscripten nlohmann-json3-dev nodejs chromium firefox-esr python3-fonttools python3-brotli fonts-liberation2
    poppler-utils)

web_build=${TRELVIK_WEB_BUILD_DIR:-build-web}
build_web() {
    install_packages "${web_packages[@]}"
    # npm comes with some builds of nodejs and is a package of its own in Debian's.
    command -v npm >/dev/null || install_packages npm
    # Debian's emscripten finds its JavaScript libraries (acorn) there.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B "$web_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build "$web_build" --parallel "$(nproc)"
    echo "Made $web_build/trelvik.html"
}

if [ "$action" = web ]; then
    build_web
    exit 0
fi

if [ "$action" = package ]; then
    install_packages "${program_packages[@]}" dpkg-dev file
    build_web
    unset NODE_PATH
    # Debian's own build flags: hardened, with immediate binding.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    package_build=${TRELVIK_PACKAGE_BUILD_DIR:-build-package}
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B "$package_build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
        -DTRELVIK_WEB_FILE="$PWD/$web_build/trelvik.html"
    cmake --build "$package_build" --parallel "$(nproc)"
    rm -f "$package_build"/trelvik_*.deb
    (cd "$package_build" && cpack -G DEB)
    echo "Made $(ls "$package_build"/trelvik_*.deb)"
    exit 0
fi

install_packages "${program_packages[@]}"
build=${TRELVIK_BUILD_DIR:-build}
web_option=()
if [ "$action" = test ]; then
    install_packages "${test_packages[@]}"
    build_web
    # The page tests' browser driver, at the version of the lockfile.
    (cd web/tests && npm ci --no-audit --no-fund)
    web_option=(-DTRELVIK_WEB_BUILD="$PWD/$web_build")
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${web_option[@]}"
cmake --build "$build" --parallel "$(nproc)"

if [ "$action" = test ]; then
    # GUI tests need no display.
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
else
    exec "$build/trelvik"
fi
