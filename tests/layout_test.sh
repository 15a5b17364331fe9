#!/usr/bin/env bash
# The layout's rules hold for the tree, and the check finds each kind of broken rule in a copy of
# it with one include added per rule.
set -uo pipefail
source_folder=$(cd "$(dirname "$0")/.." && pwd)
check=$source_folder/scripts/check-layout.sh

"$check" "$source_folder" || { echo "FAIL: the tree breaks the layout's rules"; exit 1; }

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for room in numeric formula surface view files app window; do cp -r "$source_folder/$room" "$copy/"; done

failed=0
# Each row: a file to add an include to, the include, and what the report must name.
while IFS='|' read -r file include expected; do
    cp "$source_folder/$file" "$copy/$file"
    printf '#include %s\n' "$include" >>"$copy/$file"
    if output=$("$check" "$copy"); then
        echo "FAIL: $include in $file passed the check"; failed=1
    elif [[ $output != *"$expected"* ]]; then
        echo "FAIL: $include in $file: the report does not say '$expected':"; echo "$output"; failed=1
    fi
    cp "$source_folder/$file" "$copy/$file"
done <<'ROWS'
view/Raster.cpp|"formula/CompileFormula.h"|view/ may use only numeric surface
view/Raster.cpp|<QImage>|only window/ may
app/main.cpp|<QtWidgets/QWidget>|only window/ may
view/Raster.cpp|<png.h>|only files/ may
app/main.cpp|<dlfcn.h>|only files/ may
window/Draw3D.cpp|<cairo.h>|only files/ may
surface/SurfaceGrid.cpp|"view/View3D.h"|surface/ may use only numeric formula
numeric/FieldText.cpp|"formula/PostfixCode.h"|numeric/ may use only nothing of ours
files/ImageFile.cpp|"app/CommandLine.h"|files/ may use only numeric surface view
app/main.cpp|"window/ControlPanel.h"|app/ may use only
view/FrontBuffer.cpp|<emmintrin.h>|only numeric/ may
surface/SurfaceGrid.cpp|<immintrin.h>|only numeric/ may
ROWS
[[ $failed -eq 0 ]] && echo "layout rules hold and each broken rule is found"
exit $failed
