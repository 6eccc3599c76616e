# Installs the Debian packages with dpkg, as a host team would, then configures, builds and runs
# each example host against them, as a host project would. dpkg installs into a root of its own
# under WORK_DIR, with its own database, so the machine is left as it was. That database starts
# with the machine's package states, so dpkg checks the packages' dependencies against the
# packages this machine has, but with their file lists empty: copied whole, dpkg would rewrite
# and sync each of them (some 13 s) for a check of file clashes that tindaro's own paths do not
# need. Run with cmake -P and:
#   PACKAGE_DIR   the folder holding the packages (libtindaroN, libtindaro-dev, tindaro-app)
#   LIBDIR        where the packages put libraries, below /usr (lib/x86_64-linux-gnu)
#   BUILD_DIR     the project's build folder (its stand-in platform serves the examples)
#   SOURCE_DIR    the project's source folder
#   WORK_DIR      a scratch folder (emptied first)
#   GENERATOR     the CMake generator for the examples

foreach(name PACKAGE_DIR LIBDIR BUILD_DIR SOURCE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${name})
        message(FATAL_ERROR "run_installed.cmake needs -D${name}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                    TIMEOUT 600)
    if(NOT code EQUAL 0)
        message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}\n${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

set(root ${WORK_DIR}/root)
set(database ${root}/var/lib/dpkg)
file(MAKE_DIRECTORY ${database}/updates ${database}/info)
file(COPY_FILE /var/lib/dpkg/status ${database}/status)
file(GLOB installed_file_lists RELATIVE /var/lib/dpkg/info /var/lib/dpkg/info/*.list)
foreach(file_list ${installed_file_lists})
    file(TOUCH ${database}/info/${file_list})
endforeach()
file(GLOB packages ${PACKAGE_DIR}/*.deb)
list(LENGTH packages package_count)
if(NOT package_count EQUAL 3)
    message(FATAL_ERROR "expected three packages in ${PACKAGE_DIR}, found: ${packages}")
endif()
# --force-not-root lets a developer who is not root run the test; CI is root and needs none.
run(dpkg --root=${root} --log=${WORK_DIR}/dpkg.log --force-not-root --install ${packages})

# Each file in the package it belongs to: the split a host team sees.
set(prefix ${root}/usr)
foreach(file_and_package
        ${LIBDIR}/libtindaro.so.0|libtindaro0
        ${LIBDIR}/libtindaro.so|libtindaro-dev
        ${LIBDIR}/cmake/Tindaro/TindaroConfig.cmake|libtindaro-dev
        include/tindaro/tindaro.h|libtindaro-dev
        include/tindaro/tindaro_c.h|libtindaro-dev
        bin/tindaro-app|tindaro-app
        ${LIBDIR}/tindaro/libtindaro-standin.so|tindaro-app)
    string(REPLACE "|" ";" file_and_package ${file_and_package})
    list(GET file_and_package 0 file)
    list(GET file_and_package 1 package)
    run(dpkg --root=${root} --search /usr/${file})
    if(NOT EXISTS ${prefix}/${file} OR NOT last_output MATCHES "^${package}(:[a-z0-9]+)?: ")
        message(FATAL_ERROR "/usr/${file} should come with ${package}: ${last_output}")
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
