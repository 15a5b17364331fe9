#!/usr/bin/env bash
# Installs the build into a temporary prefix, lists what it installed, and renders the default
# picture with the installed program.
#   install_test.sh BUILD_DIR
set -euo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sort)
for file in bin/surfplot share/man/man1/surfplot.1 share/applications/surfplot.desktop \
            share/icons/hicolor/scalable/apps/surfplot.svg; do
    [[ -f "$prefix/$file" ]] || fail "$file was not installed"
done
[[ -x "$prefix/bin/surfplot" ]] || fail "bin/surfplot is not executable"
grep -q '^Exec=surfplot$' "$prefix/share/applications/surfplot.desktop" || fail "the desktop entry runs something else"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/surfplot.desktop"; fi

"$prefix/bin/surfplot" --render "$prefix/default.png"
"$build/surfplot" --render "$prefix/expected.png"
/usr/bin/compare -metric AE "$prefix/default.png" "$prefix/expected.png" null: 2>"$prefix/differing" ||
    fail "the installed program drew another picture ($(cat "$prefix/differing") pixels differ)"
"$prefix/bin/surfplot" --version | head -n 1
