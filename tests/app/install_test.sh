#!/usr/bin/env bash
# Installs the build into a temporary prefix, lists what it installed, renders the default picture
# (PNG, SVG and PDF) with the installed program and opens its windows from the installed module.
#   install_test.sh BUILD_DIR
set -euo pipefail

build=$1
source "$(dirname "$0")/../support/open_windows.sh"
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

# The window module goes to <libdir>/surfplot, where libdir is lib or lib/<multiarch>.
mapfile -t modules < <(find "$prefix" -path '*/lib*/surfplot/surfplot-window.so')
[[ ${#modules[@]} -eq 1 ]] || fail "expected one window module under lib*/surfplot, found ${#modules[@]}"
module=${modules[0]}
# Its dynamic symbol table defines the entry point the program looks up and nothing else.
exports=$(nm -D --defined-only "$module" | cut -d ' ' -f 2-)
[[ "$exports" == "T SurfplotRunWindow" ]] ||
    fail "the window module should export SurfplotRunWindow only; it exports:"$'\n'"$exports"

# The vector module beside it, likewise, and the program itself does not load cairo.
mapfile -t vector_modules < <(find "$prefix" -path '*/lib*/surfplot/surfplot-vector.so')
[[ ${#vector_modules[@]} -eq 1 ]] || fail "expected one vector module under lib*/surfplot, found ${#vector_modules[@]}"
exports=$(nm -D --defined-only "${vector_modules[0]}" | cut -d ' ' -f 2-)
[[ "$(sort <<<"$exports")" == $'T SurfplotTextEngine\nT SurfplotVectorFileBytes' ]] ||
    fail "the vector module should export SurfplotVectorFileBytes and SurfplotTextEngine only; it exports:"$'\n'"$exports"
! ldd "$prefix/bin/surfplot" | grep -Eq 'libcairo|libfreetype' || fail "the program links cairo or FreeType itself"
for format in svg pdf; do
    "$prefix/bin/surfplot" --render "$prefix/default.$format"
    [[ -s "$prefix/default.$format" ]] || fail "the installed program wrote no $format picture"
done

"$prefix/bin/surfplot" --render "$prefix/default.png"
"$build/surfplot" --render "$prefix/expected.png"
/usr/bin/compare -metric AE "$prefix/default.png" "$prefix/expected.png" null: 2>"$prefix/differing" ||
    fail "the installed program drew another picture ($(cat "$prefix/differing") pixels differ)"
"$prefix/bin/surfplot" --version | head -n 1

# The installed windows open, and only thanks to the installed module.
expect_windows_open "$prefix/bin/surfplot" "$module"
mv "$module" "$module.moved"
expect_windows_refused "$prefix/bin/surfplot"
