#!/bin/sh
# Installs the build into a scratch prefix, checks the desktop files are valid and in place, and
# plays one bot round with the installed game from elsewhere, with no hint where its content is.
set -eu
build=$1
scratch=$2
app=org.strokeduel.StrokeDuel
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
share=$scratch/prefix/share
for f in bin/stroke-duel share/stroke-duel/assets/Scenes share/applications/$app.desktop \
         share/icons/hicolor/scalable/apps/$app.svg share/metainfo/$app.metainfo.xml; do
  [ -e "$scratch/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/$app.metainfo.xml"
cd "$scratch/elsewhere"
env -u SD_ASSET_DIR "$scratch/prefix/bin/stroke-duel" --headless --autoplay --rounds 1 --seed 1 \
  --data-dir "$scratch/data"
