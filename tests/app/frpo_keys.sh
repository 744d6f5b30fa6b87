#!/usr/bin/env bash
# The foreign purchase order's road as a purchasing officer drives it: the
# real program on a virtual X server (Xvfb), every step a key typed with
# xdotool, then the demo company's database read back.
#
#   frpo_keys.sh ZELT_IMPORT ZELT_ADMIN
#
# The keys: the date, Enter through the number (the server numbers the
# order), the entry type, the vendor JP-TKB, its currency, the tax box, a
# proforma number, the terms, the department IMP; in the grid the product
# BRG-6204ZZ, Enter to the quantity 5 and the price 350; F10 and Enter to the
# question; Escape at the print dialog; Ctrl+X and Enter to leave.
set -euo pipefail

app=${1:?the zelt-import program}
admin=${2:?the zelt-admin program}
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "frpo_keys: $tool is missing (scripts/setup installs it)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb=
program=
cleanup() {
  [[ -n $program ]] && kill "$program" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "frpo_keys: $*" >&2
  exit 1
}

# In a sanitizer build: the X11 platform plugin's session bus library keeps
# a buffer to the end (third-party; nothing else is suppressed).
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan-xcb.supp"

export ZELT_DEFAULT_SERVER="sqlite:$work/data"
mkdir "$work/data"
cd "$work"
"$admin" demo >/dev/null

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
xvfb=$!
for _ in $(seq 50); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$app" 1 1 DEMO x FRPO "$(date '+%d/%m/%Y %H:%M:%S')" >"$work/program.log" 2>&1 &
program=$!

# Waits for a window whose title matches; prints its id.
window() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
  if [[ -z $id ]]; then
    local shown
    shown=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|')
    [[ -n ${FRPO_KEYS_SHOT:-} ]] && command -v xwd >/dev/null && xwd -root -silent >"$FRPO_KEYS_SHOT" || true
    fail "no window \"$1\"; windows: $shown (program log: $(tail -n 3 "$work/program.log"))"
  fi
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.3
  echo "$id"
}
key() {
  xdotool key --delay 120 "$@"
  sleep 0.3
}
type() {
  xdotool type --delay 50 "$1"
  sleep 0.2
}

window 'สั่งซื้อจากต่างประเทศ' >/dev/null
type "$(date '+%d/%m/%Y')"
key Return                 # the date
key Return                 # the number, left to the server
key Return                 # the entry type
type JP-TKB && key Return  # the vendor: its currency and credit term follow
key Return Return          # the currency, the tax box
type PI-XV-1 && key Return # the proforma number
key Return Return Return Return Return Return # payment to project
type IMP && key Return     # the department; Enter goes into the grid
type BRG-6204ZZ && key Return
key Return Return          # the delivery date, the warehouse
type 5 && key Return       # the quantity
key Return                 # the unit
type 350 && key Return     # the price
key F10
window 'zelt-import' >/dev/null # the save question
key Return
window 'พิมพ์เอกสาร' >/dev/null      # the print dialog: not now
key Escape
window 'สั่งซื้อจากต่างประเทศ \[' >/dev/null
key ctrl+x
window 'zelt-import' >/dev/null # the exit question
key Return

for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
  fail "the program did not end after Ctrl+X"
fi
status=0
wait "$program" || status=$?
program=
((status == 0)) || fail "the program ended with status $status; its last words:
$(tail -n 40 "$work/program.log")"

python3 - "$work/data/DEMO.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = db.execute("""
    Select H.PoNo, V.Code, M.Code, H.Total, P.Code, D.Quantity, D.Price, D.Total, D.PoRecNo
    From FrPoHd H Join FrVendor V On V.Id = H.FrVendor Join Misc M On M.Id = H.Department
    Join FrPoDt D On D.FrPoHd = H.Id Join Product P On P.Id = D.Product
    Where H.ProformaNo = 'PI-XV-1'""").fetchall()
expected = [("JP-TKB", "IMP", 1750.0, "BRG-6204ZZ", 5.0, 350.0, 1750.0, 1)]
if [r[1:] for r in rows] != expected:
    sys.exit(f"frpo_keys: stored {rows}, expected one line {expected}")
number = rows[0][0]
if not number.startswith("FP"):
    sys.exit(f"frpo_keys: the order has the number {number}, not the server's FP...")
# The posting service and the save each log the new number.
logged = db.execute("Select Count(*) From UserLog Where FunctionListId = 1 And Remark = ?", (number,)).fetchone()[0]
if logged < 1:
    sys.exit(f"frpo_keys: no user log row for {number}")
print(f"frpo_keys: order {number} stored with its line, logged")
PY
