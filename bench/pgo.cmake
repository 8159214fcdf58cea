# Profile-guided optimisation (-DZEMRAK_PGO=ON, Release build with GCC).
#
# The build configures an instrumented copy of itself in <build>/pgo-train,
# builds the console engine there, runs the training (the bench signature and
# two perft counts), and compiles the engine's libraries and the console
# program here with the profile it leaves in <build>/pgo-data. A change to the
# engine's sources trains again and recompiles what uses the profile.
#
# Profile files are named after the object file's path below its build tree
# (-fprofile-prefix-path), so the training tree's names match this tree's.
# Value profiling is off: it records addresses, which differ from run to run,
# and the build is to give the same program every time.

option(ZEMRAK_PGO "Optimise the engine with a profile from a training run of zemrak bench" OFF)
# Set only in the training build: where its instrumented programs write.
set(ZEMRAK_PGO_GENERATE "" CACHE STRING "Profile directory of the instrumented training build")
mark_as_advanced(ZEMRAK_PGO_GENERATE)

set(ZEMRAK_PGO_DATA ${CMAKE_BINARY_DIR}/pgo-data)
set(ZEMRAK_PGO_STAMP ${ZEMRAK_PGO_DATA}/trained.stamp)

if(ZEMRAK_PGO_GENERATE)
  add_compile_options(-fprofile-generate=${ZEMRAK_PGO_GENERATE} -fprofile-prefix-path=${CMAKE_BINARY_DIR}
                      -fno-profile-values)
  add_link_options(-fprofile-generate=${ZEMRAK_PGO_GENERATE})
elseif(ZEMRAK_PGO)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR ZEMRAK_SANITIZE)
    message(FATAL_ERROR "ZEMRAK_PGO needs a Release build with GCC and no sanitizer")
  endif()
  set(train ${CMAKE_BINARY_DIR}/pgo-train)
  # The nested build runs outside the outer build's job server.
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  file(GLOB_RECURSE zemrak_pgo_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/runtime/*.cpp ${PROJECT_SOURCE_DIR}/runtime/*.h
       ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
       ${PROJECT_SOURCE_DIR}/board/*.cpp ${PROJECT_SOURCE_DIR}/board/*.h
       ${PROJECT_SOURCE_DIR}/eval/*.cpp ${PROJECT_SOURCE_DIR}/eval/*.h
       ${PROJECT_SOURCE_DIR}/search/*.cpp ${PROJECT_SOURCE_DIR}/search/*.h
       ${PROJECT_SOURCE_DIR}/book/*.cpp ${PROJECT_SOURCE_DIR}/book/*.h
       ${PROJECT_SOURCE_DIR}/apps/*.cpp ${PROJECT_SOURCE_DIR}/apps/*.h)
  set(kiwipete "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1")
  add_custom_command(
    OUTPUT ${ZEMRAK_PGO_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZEMRAK_PGO_DATA}
    COMMAND ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${train} -G ${CMAKE_GENERATOR}
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
            -DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -DZEMRAK_LTO=${ZEMRAK_LTO} -DZEMRAK_PGO=OFF
            -DZEMRAK_PGO_GENERATE=${ZEMRAK_PGO_DATA} -DZEMRAK_BUILD_TESTS=OFF -DZEMRAK_BUILD_BENCH=OFF
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
            ${CMAKE_COMMAND} --build ${train} --target zemrak_cli --parallel ${jobs}
    COMMAND ${train}/bin/zemrak bench
    COMMAND ${train}/bin/zemrak perft 5
    COMMAND ${train}/bin/zemrak perft 4 ${kiwipete}
    COMMAND ${CMAKE_COMMAND} -E touch ${ZEMRAK_PGO_STAMP}
    DEPENDS ${zemrak_pgo_sources} ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${CMAKE_CURRENT_LIST_FILE}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Training run for profile-guided optimisation (instrumented zemrak bench and perft)"
    VERBATIM)
  add_custom_target(zemrak_pgo_profile DEPENDS ${ZEMRAK_PGO_STAMP})
endif()

# zemrak_pgo_use(targets...): compile these targets with the training profile.
function(zemrak_pgo_use)
  if(NOT ZEMRAK_PGO OR ZEMRAK_PGO_GENERATE)
    return()
  endif()
  foreach(target ${ARGN})
    # Sources that the training never reached (or that the engine does not
    # link) have no profile and are compiled as without one.
    target_compile_options(${target} PRIVATE -fprofile-use=${ZEMRAK_PGO_DATA}
                           -fprofile-prefix-path=${CMAKE_BINARY_DIR} -fno-profile-values
                           -fprofile-partial-training -Wno-missing-profile)
    add_dependencies(${target} zemrak_pgo_profile)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND ${dir}/ REGEX "^[^/]")
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS
                 ${ZEMRAK_PGO_STAMP})
  endforeach()
endfunction()
