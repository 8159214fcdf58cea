# What others build against (a pkg-config file and a CMake package config, in
# both layouts) and the Debian package (`cpack -G DEB` in the build folder).
include(CMakePackageConfigHelpers)

set(ZEMRAK_PC_LIBS "")
foreach(lib ${CMAKE_DL_LIBS})
  string(APPEND ZEMRAK_PC_LIBS "-l${lib} ")
endforeach()
string(APPEND ZEMRAK_PC_LIBS "-pthread")

# zemrak_package_files(NAME LIBDIR COMPONENT_ARGS...): zemrak.pc and the
# CMake files (the targets in NAME-targets.cmake: the two layouts' files must
# differ in the build tree), relocatable (found from their own place), for the
# layout whose library is in LIBDIR.
function(zemrak_package_files name libdir)
  set(ZEMRAK_PC_LIBDIR ${libdir})
  set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zemrak)
  file(RELATIVE_PATH ZEMRAK_PC_TO_PREFIX /prefix/${pc_dir} /prefix)
  string(REGEX REPLACE "/$" "" ZEMRAK_PC_TO_PREFIX "${ZEMRAK_PC_TO_PREFIX}")
  set(out ${CMAKE_BINARY_DIR}/packaging/${name})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/zemrak.pc.in ${out}/zemrak.pc @ONLY)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/zemrak-config.cmake.in
                                ${out}/zemrak-config.cmake INSTALL_DESTINATION ${cmake_dir}
                                PATH_VARS CMAKE_INSTALL_INCLUDEDIR ZEMRAK_PC_LIBDIR)
  write_basic_package_version_file(${out}/zemrak-config-version.cmake COMPATIBILITY SameMajorVersion)
  install(FILES ${out}/zemrak.pc DESTINATION ${pc_dir} ${ARGN})
  install(FILES ${out}/zemrak-config.cmake ${out}/zemrak-config-version.cmake DESTINATION ${cmake_dir} ${ARGN})
  install(EXPORT ${name}-targets FILE ${name}-targets.cmake NAMESPACE zemrak:: DESTINATION ${cmake_dir} ${ARGN})
endfunction()

zemrak_package_files(zemrak ${CMAKE_INSTALL_LIBDIR})
zemrak_package_files(zemrak-deb ${ZEMRAK_DEB_LIBDIR} COMPONENT deb EXCLUDE_FROM_ALL)

# The package installs the "deb" component only: the programs in /usr/games
# (where GUIs look for chess engines), the library in /usr/lib/games/zemrak,
# the book in /usr/share/games/zemrak, as Debian's games have them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemrak)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zemrak developers")
set(CPACK_PACKAGE_CONTACT "The Zemrak developers <zemrak@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "UCI chess engine, with a plug-in library and a terminal host")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zemrak is a chess engine that speaks the UCI protocol, for any chess GUI\n"
       "(zemrak). It also comes as a plug-in library that a host program loads\n"
       "(libzemrak.so), with zemrak-host, a program to play it in a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Zemrak;deb;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
