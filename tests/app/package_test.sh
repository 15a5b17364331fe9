#!/usr/bin/env bash
# Builds the Debian package from the build tree into a temporary folder and checks it: its Depends
# line, that it holds exactly what cmake --install installs, and that the program unpacked from it
# draws what the build tree's program draws and opens its windows from the packaged module.
#   package_test.sh BUILD_DIR BUILD_PROGRAM
# Exits with 77, which CTest counts as skipped, where cpack or dpkg-deb is not there at all.
set -euo pipefail

build=$(realpath "$1")
build_program=$(realpath "$2")
source "$(dirname "$0")/../support/open_windows.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in cpack dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "SKIP: no $tool to build a Debian package with"; exit 77; }
done
# dpkg-shlibdeps reads the Depends line off the binaries, which file tells apart.
for tool in dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || fail "no $tool: install dpkg-dev and file (scripts/install-deps.sh build)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# cpack stages and writes into its own folder here, so the build tree gains nothing.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
packages=("$work"/package/surfplot_*.deb)
[[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] || fail "cpack wrote no single surfplot_*.deb: ${packages[*]}"
package=${packages[0]}
echo "built $(basename "$package")"

# Its dependencies, found by dpkg-shlibdeps: the window module's Qt widgets, the vector module's
# cairo and the program's libpng.
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt 6's widgets library"
grep -q 'libpng' <<<"$depends" || fail "the package does not depend on libpng"
grep -q 'libcairo2' <<<"$depends" || fail "the package does not depend on cairo, which its vector module needs"
for field in Maintainer Description Section Version; do
    [[ -n "$(dpkg-deb -f "$package" "$field")" ]] || fail "the package has no $field"
done

# The same files, byte for byte, as cmake --install puts under /usr.
dpkg-deb -x "$package" "$work/root"
cmake --install "$build" --prefix "$work/installed" >/dev/null
diff -r "$work/installed" "$work/root/usr" || fail "the package holds other files than cmake --install installs"

# The unpacked program draws what the build tree's program draws. Each picture format the
# program writes is one word here; more join the list as --render learns them.
formats=(png svg pdf)
# What a reader must find in a picture of the format: ImageMagick for the raster formats, xmllint
# for SVG, poppler's pdfinfo for PDF. Formats not listed are compared byte for byte only.
declare -A identity=([png]="PNG 600 x 500" [svg]="SVG 600 x 500, viewBox 0 0 600 500" [pdf]="PDF page 600 x 500 pts")
identify_picture() {
    case "$1" in
        svg) xmllint --noout "$2" &&
             printf 'SVG %s x %s, viewBox %s' "$(xmllint --xpath 'string(/*/@width)' "$2")" \
                 "$(xmllint --xpath 'string(/*/@height)' "$2")" "$(xmllint --xpath 'string(/*/@viewBox)' "$2")" ;;
        pdf) printf 'PDF page %s' "$(pdfinfo "$2" | sed -n 's/^Page size: *//p')" ;;
        *) /usr/bin/identify -format '%m %w x %h' "$2" ;;
    esac
}
program="$work/root/usr/bin/surfplot"
for format in "${formats[@]}"; do
    "$program" --render "$work/packaged.$format"
    "$build_program" --render "$work/built.$format"
    cmp "$work/packaged.$format" "$work/built.$format" ||
        fail "the packaged program drew another $format picture than the build tree's"
    if [[ -n "${identity[$format]:-}" ]]; then
        read_as=$(identify_picture "$format" "$work/packaged.$format")
        [[ "$read_as" == "${identity[$format]}" ]] || fail "the $format picture is $read_as, not ${identity[$format]}"
    fi
    echo "--render out.$format: ${identity[$format]:-same bytes as the build tree draws}"
done

[[ -s "$work/packaged.svg" && -s "$work/packaged.pdf" ]] || fail "an empty vector picture"
mapfile -t vector_modules < <(find "$work/root/usr" -path '*/lib*/surfplot/surfplot-vector.so')
[[ ${#vector_modules[@]} -eq 1 ]] || fail "expected one vector module under usr/lib*/surfplot, found ${#vector_modules[@]}"

# The unpacked program opens its windows from the module next to it, in <libdir>/surfplot.
mapfile -t modules < <(find "$work/root/usr" -path '*/lib*/surfplot/surfplot-window.so')
[[ ${#modules[@]} -eq 1 ]] || fail "expected one window module under usr/lib*/surfplot, found ${#modules[@]}"
expect_windows_open "$program" "${modules[0]}"
echo "the windows open from ${modules[0]#"$work/root"}"
