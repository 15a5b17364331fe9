# A Debian package of exactly what cmake --install installs, under /usr:
#   cd build && cpack -G DEB        (or: cmake --build build --target package)
# writes surfplot_<version>_amd64.deb. Its Depends line comes from dpkg-shlibdeps (package
# dpkg-dev) reading the program and its modules: the windows (Qt) and the vector pictures (cairo).
if(NOT SURFPLOT_WITH_QT)
    return()  # without Qt there is no program and nothing to install
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME surfplot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "surfplot draws the graph of a function of two variables, z = f(x, y), typed in its own small
formula language, as a red wireframe surface on a white 600 x 500 picture, in an axonometric
projection set in its control panel; the mouse turns, tilts, zooms and pans the picture, and
hidden lines can be removed. Without a window, surfplot --render draws the same picture into a
PNG, PPM, SVG or PDF file and surfplot --eval evaluates a formula at a point.")
set(CPACK_PACKAGE_CONTACT "surfplot maintainers <maintainers@users.noreply.c-seed-0b90a322.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
