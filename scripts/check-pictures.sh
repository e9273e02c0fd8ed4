#!/usr/bin/env bash
# Pictures to look at: the Piper and ternary diagrams of the shipped example in every
# format, with the vector ones turned into PNG by other programs (LibreOffice for EMF,
# WMF and SVG, pdftoppm for PDF), so that what users' programs show can be checked by
# eye. Not part of the build or of the tests.
#   scripts/check-pictures.sh [OUTPUT_FOLDER]   (default: build/pictures)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/pictures}
need=()
command -v pdftoppm >/dev/null || need+=(poppler-utils)
command -v soffice >/dev/null || need+=(libreoffice-draw-nogui)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
cli=build/bin/ionaras-cli
example=build/bin/data/exemples/exemple.dia
[ -x "$cli" ] || { echo "build first (scripts/build.sh)" >&2; exit 1; }
mkdir -p "$out"
home=$(mktemp -d)
profile=$(mktemp -d)
trap 'rm -rf "$home" "$profile"' EXIT
for ext in png jpg bmp svg pdf emf wmf; do
  "$cli" --home "$home" render piper "$example" -o "$out/piper.$ext"
done
"$cli" --home "$home" render ternaire "$example" -o "$out/ternaire.png" \
  --ternary build/bin/data/exemples/Ca_Na_Mg.ternaire.txt
for ext in emf wmf svg; do
  soffice -env:UserInstallation="file://$profile/$ext" --headless --convert-to png \
    --outdir "$out/$ext" "$out/piper.$ext" >/dev/null 2>&1
done
pdftoppm -png -r 150 "$out/piper.pdf" "$out/pdf"
echo "pictures in $out"
