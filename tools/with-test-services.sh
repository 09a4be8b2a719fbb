#!/usr/bin/env bash
# Runs a command with the services the tests use: an XDG runtime dir, and a
# CUPS daemon with a PDF printer as the default (printing tests skip when
# cupsd cannot start here).
set -uo pipefail
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/zqt-xdg-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# lpstat -r exits 0 either way; only its text tells whether a scheduler runs.
cups_running() { lpstat -r 2>/dev/null | grep -q "is running"; }
CUPSD_PID=""
if [ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/cupsd ] && ! cups_running; then
  /usr/sbin/cupsd -f >/dev/null 2>&1 &
  CUPSD_PID=$!
  for _ in $(seq 1 50); do cups_running && break; sleep 0.1; done
fi
if cups_running; then
  lpstat -p PDF >/dev/null 2>&1 || lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 || true
  lpadmin -d PDF >/dev/null 2>&1 || true
  export ZQT_CUPS_READY=1
fi
"$@"
rc=$?
[ -n "$CUPSD_PID" ] && kill "$CUPSD_PID" 2>/dev/null
exit $rc
