# Runs lintian, Debian's package checker, on the packages in PACKAGE_DIR and fails on any error
# or warning it reports (its hints, -I, do not fail it). Run with cmake -P and:
#   PACKAGE_DIR   the folder holding the packages

if(NOT DEFINED PACKAGE_DIR)
    message(FATAL_ERROR "lintian_check.cmake needs -DPACKAGE_DIR=...")
endif()
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is not installed (scripts/install-deps.sh installs it)")
endif()
file(GLOB packages ${PACKAGE_DIR}/*.deb)
if(NOT packages)
    message(FATAL_ERROR "no packages in ${PACKAGE_DIR}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${packages}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings (${code}):\n${out}\n${err}")
endif()
message(STATUS "lintian: no errors or warnings in ${packages}\n${out}")
