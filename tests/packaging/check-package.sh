#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it: its name, its
# dependencies (every library the programs link, Qt's platform plugins),
# its contents, and lintian without errors.
# Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
shopt -s nullglob
debs=("$work"/qelt-pricelist_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one qelt-pricelist_*.deb, found: ${debs[*]:-none}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB"

[ "$(dpkg-deb -f "$deb" Package)" = qelt-pricelist ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libsqlite3-0 libsodium23 libmdb3 libc6 \
           qt6-qpa-plugins fonts-dejavu-core xdg-utils; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for f in /usr/bin/qelt-pricelist /usr/bin/qelt /usr/libexec/qelt-pricelist/qelt-jet-reader \
         /usr/share/qelt-pricelist/QELT2023-6.mdb /usr/share/applications/au.com.qelt.PriceList.desktop \
         /usr/share/metainfo/au.com.qelt.PriceList.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/au.com.qelt.PriceList.svg \
         /usr/share/icons/hicolor/48x48/apps/au.com.qelt.PriceList.png \
         /usr/share/man/man1/qelt.1.gz /usr/share/doc/qelt-pricelist/copyright; do
  grep -qx "$f" <<<"$contents" || fail "package lacks $f"
done
# Owned by root, no file writable by others.
dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 ~ /^.{8}w/ {print; bad=1} END {exit bad}' || fail "owners or modes"

# Every dependency can be met from the Debian archive that apt knows.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install the package"; }

lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.log" || fail "lintian reports errors"
# Built with Debian's hardening flags and without .comment sections:
# lintian --pedantic names none of that.
lintian --pedantic --tag-display-limit 0 "$deb" >"$work/lintian-pedantic.log" 2>&1 || true
if grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian-pedantic.log"; then
  fail "lintian --pedantic reports hardening tags or unneeded sections"
fi
# Its informational tags neither, but for one: lintian cannot tell a program
# whose every call the compiler proved safe (so that no __*_chk call is
# left) from one built without fortification. The build's flags tell.
lintian --pedantic --display-info --tag-display-limit 0 "$deb" >"$work/lintian-info.log" 2>&1 || true
if grep -E 'hardening-|binary-has-unneeded-section' "$work/lintian-info.log" | grep -v 'hardening-no-fortify-functions'; then
  fail "lintian reports hardening tags or unneeded sections"
fi
for source in src/app/main.cpp src/cli/main.cpp src/catalogue/jetreader/main.cpp; do
  grep -q -- "-D_FORTIFY_SOURCE=2 .*-c [^ ]*/$source" "$build/compile_commands.json" \
    || fail "$source was compiled without -D_FORTIFY_SOURCE=2"
done
# The programs themselves, read back: full RELRO, PIE, a stack protector,
# no .comment section.
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/qelt-pricelist usr/bin/qelt usr/libexec/qelt-pricelist/qelt-jet-reader; do
  elf=$(readelf -W -d -l -S --dyn-syms "$work/root/$f")
  grep -q 'GNU_RELRO' <<<"$elf" || fail "$f: no RELRO"
  grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$elf" || fail "$f: no BIND_NOW"
  grep -q 'Type:.*DYN' <(readelf -h "$work/root/$f") || fail "$f: no PIE"
  grep -q '__stack_chk_fail' <<<"$elf" || fail "$f: no stack protector"
  ! grep -q ' \.comment ' <<<"$elf" || fail "$f: a .comment section"
done
echo "hardening: RELRO, BIND_NOW, PIE, stack protector, fortified build, no .comment sections"
