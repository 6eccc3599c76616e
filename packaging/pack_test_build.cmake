# Packs the test build with the packages' own CPack configuration, for the tests that install
# the packages and check them with lintian. Their binaries are the test build's, stripped as in
# the release packages, and their CMake package names the test build's configuration; the rest
# is what a Release build packs. Run with cmake -P and:
#   BUILD_DIR     the project's build folder
#   PACKAGE_DIR   where the packages go (emptied first)
#   CPACK         the cpack program

foreach(name BUILD_DIR PACKAGE_DIR CPACK)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "pack_test_build.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${PACKAGE_DIR})
execute_process(
    COMMAND ${CPACK} -G DEB -B ${PACKAGE_DIR} -D CPACK_TINDARO_PACK_TEST_BUILD=ON
        --config ${BUILD_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cpack failed (${code}):\n${out}\n${err}")
endif()
# The staged trees cpack packed from; only the packages are needed.
file(REMOVE_RECURSE ${PACKAGE_DIR}/_CPack_Packages)
message(STATUS "${out}")
