#!/usr/bin/env bash
# Builds one fuzz target of tests/fuzz with clang's libFuzzer and runs it for a few seconds,
# seeded from the shipped assets. Exits 77 (skipped) when clang cannot build a fuzzer here.
# Usage: tools/fuzz.sh csv|json OUT_DIR [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
out=$2
seconds=${3:-3}
cxx=${ZORVIK_FUZZ_CXX:-clang++}

if ! command -v "$cxx" >/dev/null 2>&1; then
  echo "Fuzzing skipped: $cxx is not installed (Debian 12: apt-get install clang libclang-rt-dev)."
  exit 77
fi
mkdir -p "$out"
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe"
if ! "$cxx" -fsanitize=fuzzer "$probe" -o "$out/probe" >/dev/null 2>&1; then
  echo "Fuzzing skipped: $cxx cannot link libFuzzer here (Debian 12: apt-get install libclang-rt-dev)."
  exit 77
fi

flags=(-std=c++20 -O1 -g -I"$root" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
case "$target" in
  csv)
    sources=(tests/fuzz/CsvReaderFuzz.cpp core/CSVReader.cpp)
    libs=()
    seeds=("$root/assets/Localisation")
    ;;
  json)
    sources=(tests/fuzz/AssetJsonFuzz.cpp engine/platform/AssetReader.cpp engine/audio/SoundRecipe.cpp
             engine/core/Log.cpp engine/math/FloatText.cpp engine/math/Math.cpp)
    libs=($(pkg-config --libs spdlog fmt))
    seeds=("$root/assets")
    ;;
  *) echo "unknown fuzz target '$target' (csv or json)" >&2; exit 2 ;;
esac

binary="$out/$target-fuzz"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(ccache)
objects=()
for s in "${sources[@]}"; do
  o="$out/$(echo "$s" | tr / _).o"
  "${launcher[@]}" "$cxx" "${flags[@]}" -DSPDLOG_COMPILED_LIB -DSPDLOG_FMT_EXTERNAL -c "$root/$s" -o "$o"
  objects+=("$o")
done
"$cxx" "${flags[@]}" "${objects[@]}" "${libs[@]}" -o "$binary"

# New inputs go to a corpus of its own; the shipped assets are only read.
corpus="$out/$target-corpus"
mkdir -p "$corpus"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  "$corpus" "${seeds[@]}" 2>&1 | tail -n 12
echo "Fuzzing $target for ${seconds}s found no fault."
