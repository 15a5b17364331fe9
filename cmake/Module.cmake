# surfplot_module(TARGET OUTPUT_NAME NAME EXPORTS MAP SOURCES ... LIBRARIES ...)
# A module of ours: a shared object NAME.so beside the program, loaded only when it is needed. It
# exports only what the version script MAP lists, whatever visibility the static libraries it takes
# in were compiled with; tests/app/install_test.sh checks the result.
function(surfplot_module target)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME;EXPORTS" "SOURCES;LIBRARIES" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME}
                          LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                          CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                          LINK_DEPENDS ${ARG_EXPORTS})
    target_link_options(${target} PRIVATE LINKER:--version-script=${ARG_EXPORTS})
endfunction()
