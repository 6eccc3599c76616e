# Installs the build into a temporary prefix, then configures, builds and runs each example
# host against that install, as a host project would. Run with cmake -P and:
#   BUILD_DIR     the project's build folder
#   SOURCE_DIR    the project's source folder
#   WORK_DIR      a scratch folder (emptied first)
#   GENERATOR     the CMake generator for the examples

foreach(name BUILD_DIR SOURCE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "run_installed.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                    TIMEOUT 600)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(file lib/cmake/Tindaro/TindaroConfig.cmake include/tindaro/tindaro.h
             include/tindaro/tindaro_c.h bin/tindaro-app lib/tindaro/libtindaro-standin.so)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()
if(EXISTS ${prefix}/include/data OR EXISTS ${prefix}/include/presentation)
    message(FATAL_ERROR "internal headers were installed")
endif()

# Each example writes its device store under a home of its own, and gives the module settings
# for a stand-in platform of the build's, which runs beside it on a free port.
set(ENV{XDG_DATA_HOME} ${WORK_DIR}/data)
set(ENV{XDG_CONFIG_HOME} ${WORK_DIR}/config)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QT_QUICK_BACKEND} software)
set(beside_standin sh ${SOURCE_DIR}/examples/with_standin.sh ${BUILD_DIR}/devserver/devserver)
foreach(example cpp_host c_host)
    set(build ${WORK_DIR}/${example})
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${example} -B ${build} -G ${GENERATOR}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Debug)
    run(${CMAKE_COMMAND} --build ${build})
    run(${beside_standin} ${build}/${example})
    if(NOT last_output MATCHES "module calls setConfig null" OR
       NOT last_output MATCHES "module closed by the host")
        message(FATAL_ERROR "${example} did not answer and close the module:\n${last_output}")
    endif()
    message(STATUS "${example}: configured the module and closed it")
endforeach()

# An earlier order, opened by its link, shows its route from the platform.
set(order 65f4b0c0de00000000000101)
run(${beside_standin} ${WORK_DIR}/cpp_host/cpp_host ${order})
if(NOT last_output MATCHES "GET /api/v3/private/order/detail/${order}" OR
   NOT last_output MATCHES "module shows order ${order}: [^\n]*Chợ Bến Thành")
    message(FATAL_ERROR "cpp_host did not open the order ${order}:\n${last_output}")
endif()
message(STATUS "cpp_host: opened the order ${order} on the booking screen")
# The C host's address book, read by the for-other-person screen.
run(${beside_standin} ${WORK_DIR}/c_host/c_host contacts)
if(NOT last_output MATCHES "address book: permission asked" OR
   NOT last_output MATCHES "address book: 3 contacts handed over: ok" OR
   NOT last_output MATCHES "module closed by the host")
    message(FATAL_ERROR "c_host did not hand over its contacts:\n${last_output}")
endif()
message(STATUS "c_host: handed its contacts to the for-other-person screen")

# The installed runner finds the installed stand-in platform and draws the home screen with it.
run(${prefix}/bin/tindaro-app --first-frame --standin-port 0)
if(NOT last_output MATCHES "Stand-in platform on http://127\\.0\\.0\\.1:[0-9]+" OR
   NOT last_output MATCHES "first frame after")
    message(FATAL_ERROR "the installed runner did not start with its stand-in:\n${last_output}")
endif()
message(STATUS "tindaro-app: drew its first frame on the installed stand-in platform")
