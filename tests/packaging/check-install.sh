#!/usr/bin/env bash
# Installs the build into a staging folder as a package would (prefix /usr)
# and checks it as a desktop sees it: every file where the desktop looks for
# it, a valid menu entry and metainfo, a man page that reads, and installed
# programs that find their shipped files.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr
id=au.com.qelt.PriceList
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=(
  bin/qelt-pricelist bin/qelt libexec/qelt-pricelist/qelt-jet-reader
  share/qelt-pricelist/About-QELT_QSG-Folder.txt share/qelt-pricelist/QELT_Sys.mdw share/qelt-pricelist/QELT2023-6.mdb
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/qelt-pricelist/screenshots/main-window.png
  share/man/man1/qelt.1.gz share/man/man1/qelt-pricelist.1.gz
  share/doc/qelt-pricelist/copyright share/doc/qelt-pricelist/changelog.gz
)
for s in 16 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -f "$usr/$f" ] || fail "missing $f"; done
for f in bin/qelt-pricelist bin/qelt libexec/qelt-pricelist/qelt-jet-reader; do
  [ -x "$usr/$f" ] || fail "$f is not executable"
done
# Nothing else is installed (a stray build file would end up in the package).
actual=$(cd "$usr" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ: $(diff <(echo "$wanted") <(echo "$actual") | tr '\n' ' ')"

# Each PNG has the size of its folder.
for s in 16 24 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$usr/share/icons/hicolor/${s}x${s}/apps/$id.png")
  [ "$got" = "${s}x${s}" ] || fail "icon ${s}x${s} is $got"
done

desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry"
grep -qx "Exec=qelt-pricelist" "$usr/share/applications/$id.desktop" || fail "desktop entry starts another program"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "desktop entry names another icon"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml" || fail "metainfo"

# The metainfo's screenshot is the package's picture of the main window,
# taken from the program: a PNG of the window's size, of many colours.
shot=$usr/share/qelt-pricelist/screenshots/main-window.png
grep -q "<image type=\"source\">https://[^<]*/$(basename "$shot")</image>" "$usr/share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo names no screenshot $(basename "$shot")"
[ "$(identify -format '%m' "$shot")" = PNG ] || fail "the screenshot is no PNG"
read -r w h <<<"$(identify -format '%w %h' "$shot")"
[ "$w" -ge 600 ] && [ "$h" -ge 400 ] || fail "the screenshot is ${w}x${h}"
colours=$(identify -format '%k' "$shot")
[ "$colours" -ge 64 ] || fail "the screenshot has $colours colours: no window on it"

# The icon draws its letters as outlines: no text, no font needed.
if grep -Eq '<text|font-family' "$usr/share/icons/hicolor/scalable/apps/$id.svg"; then
  fail "the SVG icon needs a font"
fi

# Both man pages give the program's version where a build date would stand,
# and the desktop program's names its files.
version=$("$usr/bin/qelt-pricelist" --version | awk '{print $2}')
[ -n "$version" ] || fail "qelt-pricelist --version printed no version"
for page in qelt qelt-pricelist; do
  th=$(zcat "$usr/share/man/man1/$page.1.gz" | grep -m1 '^\.TH')
  grep -q "\"$version\"" <<<"$th" || fail "$page.1 shows no version $version: $th"
  if grep -Eq '(January|February|March|April|May|June|July|August|September|October|November|December) [0-9]{4}' <<<"$th"; then
    fail "$page.1 shows a date: $th"
  fi
done
pman=$(MANWIDTH=200 man -l "$usr/share/man/man1/qelt-pricelist.1.gz" 2>&1) || fail "man page of qelt-pricelist"
grep -q '^FILES' <<<"$pman" || fail "the man page of qelt-pricelist has no FILES section"
for f in QELT_QSG '.config/QELT' '.cache/QELT'; do
  sed -n '/^FILES/,/^[A-Z]/p' <<<"$pman" | grep -q "$f" || fail "the FILES section does not name $f"
done

# The man page reads, and holds every command of the --help text.
man=$(MANWIDTH=200 man -l "$usr/share/man/man1/qelt.1.gz" 2>&1) || fail "man page"
for cmd in search guide part decipher list; do
  grep -q "^ *$cmd\b" <<<"$man" || fail "man page lacks the command $cmd"
done

# The installed programs, started from the staging folder, find their
# shipped files there: the first start fills a fresh data folder from
# share/qelt-pricelist and opens the catalogue.
docs=$work/docs
mkdir -p "$docs"
export QELT_DOCUMENTS=$docs
"$usr/bin/qelt" --version >/dev/null || fail "qelt --version"
n=$("$usr/bin/qelt" list --csv | wc -l)
[ "$n" -gt 10 ] || fail "the installed qelt listed $n lines"
for f in About-QELT_QSG-Folder.txt QELT_Sys.mdw QELT2023-6.mdb; do
  cmp -s "$usr/share/qelt-pricelist/$f" "$docs/QELT_QSG/$f" || fail "start-up did not copy $f from the installed folder"
done
# The desktop program starts on the same files (without a screen of its
# own): it fills the data folder and keeps running until it is stopped.
rm -rf "$docs/QELT_QSG"
QT_QPA_PLATFORM=offscreen "$usr/bin/qelt-pricelist" >"$work/gui.log" 2>&1 &
gui=$!
for _ in $(seq 1 300); do
  [ -f "$docs/QELT_QSG/QELT2023-6.mdb" ] && break
  kill -0 $gui 2>/dev/null || break
  sleep 0.2
done
sleep 1
if ! kill -0 $gui 2>/dev/null; then
  rc=0; wait $gui || rc=$?
  fail "qelt-pricelist ended with $rc: $(cat "$work/gui.log")"
fi
kill $gui; wait $gui 2>/dev/null || true
[ -f "$docs/QELT_QSG/QELT2023-6.mdb" ] || fail "qelt-pricelist did not copy the catalogue"
echo "install: ${#expected[@]} files in place, desktop entry, metainfo and man page valid, programs find their files"
