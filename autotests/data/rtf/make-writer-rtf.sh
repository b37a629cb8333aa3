#!/bin/sh
# Saves each writer_*.fodt of this folder as RTF with LibreOffice Writer, so that the reader's
# suite reads what a real word processor writes. Run by hand where Writer is installed
# (Debian: libreoffice-writer-nogui); the RTF it writes is kept beside its source.
set -e
cd "$(dirname "$0")"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to rtf --outdir . writer_*.fodt
