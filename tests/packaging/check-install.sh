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
