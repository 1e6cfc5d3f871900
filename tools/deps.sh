# Shared set-up for run.sh and test.sh: installs the Debian packages the build needs.
# Sourced, not run.
ZORVIK_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libglm-dev libgl1-mesa-dri libbullet-dev libopenal-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev
  fontconfig fonts-dejavu-core fonts-noto-cjk fonts-noto-core fonts-noto-color-emoji
  libsqlite3-dev nlohmann-json3-dev libspdlog-dev libfmt-dev libstb-dev libqrencode-dev
)
# Only ./test.sh needs these (Dear ImGui for the debug menu of its Debug build).
ZORVIK_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev libzbar-dev libimgui-dev)

# zorvik_install_deps [tests]: the game's packages, and with "tests" those of the tests too.
zorvik_install_deps() {
  local missing=() wanted=("${ZORVIK_PACKAGES[@]}")
  [ "${1:-}" = tests ] && wanted+=("${ZORVIK_TEST_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" || {
      echo "Package installation failed." >&2; return 1; }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

zorvik_jobs() { local n; n=$(nproc 2>/dev/null || echo 4); echo $(( n > 12 ? 12 : n )); }
