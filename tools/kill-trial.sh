#!/usr/bin/env bash
# Kill -9 trial: runs a headless autoplay, kills it at a random moment, checks the preference file
# (integrity, schema) and compares its stored total with the sum of the round scores in the
# analytics, again and again on the same data folder. Prints every fault found; exit 1 if any.
# Usage: tools/kill-trial.sh [KILLS=20] [GAME=build/zorvik] [DATA_DIR=a fresh temporary folder]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-20}
game=${2:-$root/build/zorvik}
data=${3:-$(mktemp -d /tmp/zorvik-kill-trial.XXXXXX)}
command -v python3 >/dev/null || { echo "python3 is needed for the checks" >&2; exit 2; }
[ -x "$game" ] || { echo "no game binary at $game (build it first)" >&2; exit 2; }
mkdir -p "$data"

check() {
  python3 - "$data" "$1" <<'PY'
import json, os, sqlite3, sys
data, trial = sys.argv[1], sys.argv[2]
faults = []
prefs = os.path.join(data, "prefs.sqlite")
aside = [f for f in os.listdir(data) if ".corrupt-" in f]
if aside:
    faults.append("the preference file was moved aside: " + ", ".join(aside))
total = None
if os.path.exists(prefs):
    try:
        db = sqlite3.connect("file:" + prefs + "?mode=ro", uri=True)
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            faults.append("integrity check: %r" % check)
        row = db.execute("SELECT value, typeof(value) FROM prefs WHERE key = 'Zrv_TotalScore'").fetchone()
        if row and row[1] != "integer":
            faults.append("the total is stored as %s" % row[1])
        total = row[0] if row else 0
        db.close()
    except sqlite3.Error as e:
        faults.append("cannot read the preference file: %s" % e)
scores, torn = 0, 0
events = os.path.join(data, "analytics.jsonl")
if os.path.exists(events):
    with open(events, "rb") as f:
        lines = f.read().split(b"\n")
    for i, line in enumerate(lines):
        if not line:
            continue
        try:
            e = json.loads(line)
        except ValueError:
            # Only the very last line may be cut by the kill; it is ended before the next event.
            if i != len(lines) - 1:
                torn += 1
            continue
        if e.get("event") == "Round_Score":
            scores += e["params"]["data_0"]
if torn:
    faults.append("%d broken analytics lines before the end" % torn)
# The round's score is recorded just before the total is stored, so a kill between the two may
# leave the analytics one round ahead; never the other way, and never more than one round.
if total is not None and total > scores:
    faults.append("stored total %d is more than the analytics' round scores %d" % (total, scores))
print("trial %s: total %s, analytics round scores %d%s" % (trial, total, scores,
      "" if not faults else " -- FAULT: " + "; ".join(faults)))
sys.exit(1 if faults else 0)
PY
}

faults=0
last_gap=0
for i in $(seq 1 "$kills"); do
  "$game" --headless --autoplay --data-dir "$data" >"$data/run-$i.log" 2>&1 &
  pid=$!
  # A random moment from 0.2 s to 4 s into the run: start-up, rounds and game overs alike.
  sleep "$(python3 -c 'import random; print(round(random.uniform(0.2, 4.0), 2))')"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check "$i" || faults=$((faults + 1))
done

# A last run that quits on its own, then the whole trial's balance.
"$game" --headless --autoplay --data-dir "$data" --frames 3000 >"$data/final.log" 2>&1
check final || faults=$((faults + 1))
python3 - "$data" <<'PY'
import json, os, sqlite3, sys
data = sys.argv[1]
db = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
total = db.execute("SELECT value FROM prefs WHERE key = 'Zrv_TotalScore'").fetchone()[0]
scores = sum(json.loads(l)["params"]["data_0"] for l in open(os.path.join(data, "analytics.jsonl"), "rb")
             if l.strip().startswith(b"{") and b'"Round_Score"' in l)
print("lost score points over the whole trial (analytics minus stored total): %d" % (scores - total))
PY
echo "$kills kills, $faults trials with faults; data in $data"
[ "$faults" -eq 0 ]
