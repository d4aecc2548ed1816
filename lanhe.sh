#!/usr/bin/env bash
# Sets up, builds and then runs the program (run) or every test (test) on
# Debian 12. Installs the Debian packages it needs when they are missing.
# test-sanitize runs every test again on a build of its own with the
# address and undefined-behaviour sanitizers (a developers' check).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in run|test|test-sanitize) ;; *) echo "usage: $0 run|test|test-sanitize" >&2; exit 2 ;; esac

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-tools-dev
          qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libsodium-dev libgl-dev
          fonts-wqy-microhei unicode-data bzip2 poppler-utils python3
          dpkg-dev debian-archive-keyring tcl libssl-dev sqlcipher)
# The tests also check the format and run clang-tidy.
[ "$mode" = run ] || packages+=(clang-format clang-tidy)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build=${LANHE_BUILD_DIR:-build}
sanitize=OFF
if [ "$mode" = test-sanitize ]; then
    build=${LANHE_BUILD_DIR:-build-asan}
    sanitize=ON
    # Stop at the first finding; leaks count as findings (the suite runs
    # without any, so no suppressions are needed).
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi
# CI builds with warnings as errors.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANHE_SANITIZE=$sanitize \
      -DLANHE_WARNINGS_AS_ERRORS=$werror >/dev/null
cmake --build "$build" --parallel "$(nproc)"

if [ "$mode" = run ]; then
    exec "$build/bin/lanhe"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" </dev/null
