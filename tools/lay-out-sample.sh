#!/usr/bin/env bash
# Lays out an installed tree for native data under DRIVE/ZQT2O from dist/,
# the way the installer does: the install root with its common files, DATA,
# NOTES, ASP and the twelve group directories, each with its BASENAME.
set -euo pipefail
DRIVE=${1:?usage: lay-out-sample.sh DRIVE_DIR}
SRC="$(cd "$(dirname "$0")/.." && pwd)/dist"
ROOT="$DRIVE/ZQT2O"
GROUP_DIRS=(ALL BANK CHEMICAL DRUG FOLIO FOOD GOLD HOT MEDICAL OIL PAPER SOFTWARE)
mkdir -p "$ROOT"/{DATA,NOTES,ASP}
for g in "${GROUP_DIRS[@]}"; do mkdir -p "$ROOT/$g"; done
copy() { [ -f "$SRC/$1" ] && cp "$SRC/$1" "$2" || true; }
copy PARMS.ZQT "$ROOT/PARMS.ZQT"
copy START.ZQT "$ROOT/START.ZQT"
for f in FAQ.DOC README.DOC UPGRADE.DOC C01.ZQT C02.ZQT EPS.ZQT TABLE.ZQT PALETTE.ZQT ZQT2OS2.ICO; do copy "$f" "$ROOT/$f"; done
shopt -s nullglob
for f in "$SRC"/data/*.DAT; do cp "$f" "$ROOT/DATA/"; done
for f in "$SRC"/notes/*.NOT; do cp "$f" "$ROOT/NOTES/"; done
for f in "$SRC"/asp/*.ASP; do cp "$f" "$ROOT/ASP/"; done
for g in "${GROUP_DIRS[@]}"; do copy BASENAME "$ROOT/$g/BASENAME"; done
# Until the distribution holds them, a minimal start list and parameter file.
[ -f "$ROOT/START.ZQT" ] || printf '#03=\\ZQT2O\\PARMS.ZQT\n#04=\\ZQT2O\\TABLE.ZQT\n#20=R\n' > "$ROOT/START.ZQT"
[ -f "$ROOT/PARMS.ZQT" ] || printf 'x\n' > "$ROOT/PARMS.ZQT"
[ -f "$ROOT/TABLE.ZQT" ] || : > "$ROOT/TABLE.ZQT"
[ -f "$ROOT/C01.ZQT" ] || printf 'a!"#$%%&'"'"'()*+,-./ !"#$%%&'"'"'()*+,-./\nb' > "$ROOT/C01.ZQT"
[ -f "$ROOT/ALL/BASENAME" ] || : > "$ROOT/ALL/BASENAME"
exit 0
