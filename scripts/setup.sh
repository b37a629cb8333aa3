#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, skipping those already present.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev
    qt6-charts-dev libqt6opengl6-dev              # the statistics program's charts (its CMake files need OpenGL's)
    gstreamer1.0-plugins-good gstreamer1.0-libav  # sound and video through Qt Multimedia
    libjpeg62-turbo-dev libsodium-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core
    libqt6svg6                                    # SVG icons: the program's own and the desktop theme's
    qt6-translations-l10n                         # Qt's own dialogs and buttons in Russian
    desktop-file-utils appstream                  # validators of the desktop entry and the AppStream metadata
    openssh-server sshfs                          # the shared-folder suite: two sshfs mounts of one folder
    poppler-utils                                 # pdftotext: the suites read back the printed tests
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        echo "Run as root to install the packages above." >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
