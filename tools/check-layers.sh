#!/usr/bin/env bash
# Fails on an include against the layer order. The order is the list between the "layers" markers in
# README.md: one layer a line, lowest first; folders on one line are peers and include neither each
# other. A file may include its own folder and the layers before it. Files and includes outside every
# listed folder are not checked. Usage: tools/check-layers.sh [--graph] [ROOT] (default: this checkout);
# --graph also prints every arrow between two listed folders with its number of includes.
set -euo pipefail
graph=0
if [ "${1:-}" = --graph ]; then graph=1; shift; fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
readme="$root/README.md"
[ -f "$readme" ] || { echo "check-layers: no README.md in $root" >&2; exit 2; }

layers=$(awk '/<!-- layers -->/{on=1; next} /<!-- \/layers -->/{on=0} on && /^- /{
    n++; line=$0
    while (match(line, /`[^`]+`/)) { print n, substr(line, RSTART + 1, RLENGTH - 2); line = substr(line, RSTART + RLENGTH) }
}' "$readme")
[ -n "$layers" ] || { echo "check-layers: no layer list in $readme" >&2; exit 2; }

cd "$root"
find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -not -path './build*' -not -path './.git/*' |
    sed 's#^\./##' | sort |
    xargs grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' 2>/dev/null |
    awk -v layers="$layers" -v graph="$graph" '
    BEGIN {
        n = split(layers, rows, "\n")
        for (i = 1; i <= n; i++) { split(rows[i], f, " "); rank[f[2]] = f[1]; name[++count] = f[2] }
    }
    # The longest listed folder that holds path, or "".
    function layerOf(path,    i, best) {
        best = ""
        for (i = 1; i <= count; i++)
            if (index(path, name[i] "/") == 1 && length(name[i]) > length(best)) best = name[i]
        return best
    }
    {
        split($0, parts, ":")
        file = parts[1]; line = parts[2]
        target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
        from = layerOf(file); to = layerOf(target)
        if (from == "" || to == "" || from == to) next
        arrows[from " -> " to]++
        if (rank[to] < rank[from]) next
        printf "%s:%s: includes \"%s\": %s may not include %s\n", file, line, target, from, to
        bad++
    }
    END {
        if (graph) for (a in arrows) printf "%s: %d\n", a, arrows[a] | "sort"
        close("sort")
        if (bad) { printf "check-layers: %d include(s) against the layer order\n", bad; exit 1 } }'
