#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs; calls apt only when one is missing (one
# dpkg query tells which).
set -euo pipefail
PACKAGES=(
  g++ cmake ninja-build pkgconf git ccache lld
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev qtkeychain-qt6-dev qcoro-qt6-dev
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qml6-module-qt5compat-graphicaleffects qml6-module-qttest qml6-module-qtquick-shapes
  qt6-translations-l10n
  libssl-dev openssl libcpp-httplib-dev libgtest-dev libbenchmark-dev libjpeg62-turbo-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core fonts-noto-color-emoji dbus dbus-x11 gnome-keyring libsecret-1-0
  imagemagick
)
echo "Checking the Debian packages..."
# One query for all of them: an installed one comes back as "<name>:install ok installed" (one
# never installed is only named on stderr, which fails the query; a removed one has another status).
installed=" $({ dpkg-query -W -f='${Package}:${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true; } |
  sed -n 's/:install ok installed$//p' | tr '\n' ' ') "
missing=()
for p in "${PACKAGES[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
