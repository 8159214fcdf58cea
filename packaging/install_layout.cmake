# Where the files go. `cmake --install` uses the GNU directories (bin/, lib/,
# include/zemrak/, share/zemrak/, share/man/man6/, share/doc/zemrak/); the
# Debian package puts the programs, the library and the data where Debian
# puts a game's (/usr/games, /usr/lib/games/zemrak, /usr/share/games/zemrak).
# The build tree mirrors the GNU layout (build/bin, build/lib,
# build/share/zemrak), so that the programs find their files the same way in
# all three: a relative book name beside the program (the library, for the
# plug-in), then in each layout's data folder relative to it; the host's
# library in each layout's library folder relative to the host.
set(CMAKE_INSTALL_DOCDIR share/doc/zemrak CACHE PATH "Documentation root (DOCDIR)")
include(GNUInstallDirs)
set(ZEMRAK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zemrak)
set(ZEMRAK_DEB_BINDIR games)
set(ZEMRAK_DEB_LIBDIR lib/games/zemrak)
set(ZEMRAK_DEB_DATADIR share/games/zemrak)
set(ZEMRAK_BUILD_DATADIR ${CMAKE_BINARY_DIR}/share/zemrak)

# zemrak_relative(OUT FROM TO...): the ':'-separated paths from folder FROM to
# each TO, all relative to the prefix; an absolute folder cannot move with the
# tree and is left out.
function(zemrak_relative out)
  set(pairs ${ARGN})
  set(result "")
  while(pairs)
    list(POP_FRONT pairs from to)
    if(NOT IS_ABSOLUTE "${from}" AND NOT IS_ABSOLUTE "${to}")
      file(RELATIVE_PATH path /prefix/${from} /prefix/${to})
      list(APPEND result ${path})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES result)
  list(JOIN result ":" joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

zemrak_relative(ZEMRAK_DATA_FROM_PROGRAM bin share/zemrak ${CMAKE_INSTALL_BINDIR} ${ZEMRAK_INSTALL_DATADIR}
                ${ZEMRAK_DEB_BINDIR} ${ZEMRAK_DEB_DATADIR})
zemrak_relative(ZEMRAK_DATA_FROM_LIBRARY lib share/zemrak ${CMAKE_INSTALL_LIBDIR} ${ZEMRAK_INSTALL_DATADIR}
                ${ZEMRAK_DEB_LIBDIR} ${ZEMRAK_DEB_DATADIR})
zemrak_relative(ZEMRAK_LIBRARY_FROM_PROGRAM bin lib ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR}
                ${ZEMRAK_DEB_BINDIR} ${ZEMRAK_DEB_LIBDIR})
