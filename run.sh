#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample installation in
# ./scratch (as the installer would for native data) and starts ZQT2OS2 on it
# in the ALL group.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ZQT2OS2 ZQTWINI ZQTMETA zqt-report zqt-update zqt-chart
DRIVE="$PWD/scratch/drive-c"
./tools/lay-out-sample.sh "$DRIVE"
export ZQT_ROOT="$DRIVE" ZQT_DRIVE_C="$DRIVE"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/zqt-xdg-$(id -u)"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fi
cd "$DRIVE/ZQT2O/ALL"
exec "$OLDPWD/build/bin/ZQT2OS2" 'C:\ZQT2O\START.ZQT'
