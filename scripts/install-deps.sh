#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tests and its benchmarks need, and any further
# packages named as arguments, and generates the comma-decimal locale the tests play under.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins qt6-translations-l10n
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base gstreamer1.0-libav
  fonts-noto-cjk fonts-noto-cjk-extra
  libgtest-dev libgmock-dev googletest libbenchmark-dev zlib1g-dev
  lua5.4 valgrind
  python3
  locales
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run the engine and the window under a locale that writes "1,5": the game's numbers must
# not follow it. Listed in /etc/locale.gen so that a later regeneration of the locales keeps it.
test_locale="de_DE.UTF-8"
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  if grep -q "^# *${test_locale} UTF-8" /etc/locale.gen; then
    "${sudo_cmd[@]}" sed -i "s/^# *${test_locale} UTF-8/${test_locale} UTF-8/" /etc/locale.gen
  elif ! grep -q "^${test_locale} UTF-8" /etc/locale.gen; then
    echo "${test_locale} UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
