#!/bin/sh
# Installs the Debian packages Tessaly needs to build, test and run, and only those
# that are missing. Uses sudo when not run as root.
set -eu

PACKAGES="g++ make cmake pkg-config qt6-base-dev qt6-svg-dev libgl-dev clang-format git \
qt6-base-private-dev libbenchmark-dev qt6-qpa-plugins fonts-dejavu-core libhunspell-dev hunspell-en-us libqpdf-dev \
libquazip1-qt6-dev libfontconfig-dev"

# With --test, also the validators of the desktop entry and the AppStream metainfo,
# dpkg-dev, whose dpkg-shlibdeps gives the Debian package its dependencies,
# poppler-utils, whose pdftotext and pdftoppm read printed PDF files back, qpdf,
# which reads their bookmarks, and LibreOffice, which reads exported Word and
# OpenDocument files back.
if [ "${1:-}" = "--test" ]; then
    PACKAGES="$PACKAGES desktop-file-utils appstream dpkg-dev poppler-utils qpdf \
libreoffice-writer-nogui"
fi

# With --dev, also what it takes to look at the program headless:
# a virtual display, a window manager, screenshots and scripted clicks,
# and a screen reader with its speech service to hear it (or read its log).
if [ "${1:-}" = "--dev" ]; then
    PACKAGES="$PACKAGES xvfb xauth imagemagick xdotool openbox orca speech-dispatcher"
fi

# With --sanitize, the clang toolchain for `make fuzz` and `make sanitize`.
if [ "${1:-}" = "--sanitize" ]; then
    PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev llvm-14"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "Installing:$missing"
# Another install may hold the package lock; wait for it rather than fail.
LOCK_WAIT="-o DPkg::Lock::Timeout=900"
# shellcheck disable=SC2086
$SUDO apt-get $LOCK_WAIT update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get $LOCK_WAIT install -y -qq --no-install-recommends $missing
