# Read by the top-level CMakeLists.txt when SURFPLOT_FUZZ is on, before any library is defined:
# every library is then built with libFuzzer's coverage and with AddressSanitizer and
# UndefinedBehaviorSanitizer, so that the fuzzers find their way into the code and every fault
# in it stops the run as a finding.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SURFPLOT_FUZZ needs clang: configure with CXX=clang++-14")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
