# Installing Scalewick: `cmake --install build --prefix P` puts
#   P/bin/scalewick                      the launcher the menu entry starts
#   P/libexec/scalewick/scalewick        the program itself
#   P/libexec/scalewick/libscalewick-sound.so   its sound effect, beside it
#   P/share/scalewick/sounds/*.wav       the 22 sounds
#   P/share/applications/scalewick.desktop
#   P/share/icons/hicolor/<n>x<n>/apps/scalewick.png
#   P/share/metainfo/<id>.metainfo.xml
# The program reads "dragon.dat" and its sounds in the folder it starts in;
# the launcher makes that the per-user data folder, as ./run does.
include(GNUInstallDirs)

set(SCALEWICK_APPSTREAM_ID "org.scalewick.scalewick" CACHE STRING
    "The AppStream id of the installed program (its metainfo file's name)")
set(SCALEWICK_SCREENSHOT_BASE_URL "https://scalewick.example" CACHE STRING
    "Where the repository's files are published; the metainfo's screenshots are docs/screenshots/*.png under it")

set(SCALEWICK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/scalewick)
set(SCALEWICK_SOUNDS_DIR ${CMAKE_INSTALL_DATADIR}/scalewick/sounds)

# The launcher finds the program and the sounds from where it lies, so the
# installed tree may be moved (or staged with DESTDIR) as a whole.
function(scalewick_relative out from to)
  foreach(dir from to)
    if(NOT IS_ABSOLUTE "${${dir}}")
      set(${dir} "/prefix/${${dir}}")
    endif()
  endforeach()
  file(RELATIVE_PATH rel "${from}" "${to}")
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()
scalewick_relative(SCALEWICK_BIN_TO_PROGRAM ${CMAKE_INSTALL_BINDIR} ${SCALEWICK_PROGRAM_DIR}/scalewick)
scalewick_relative(SCALEWICK_BIN_TO_SOUNDS ${CMAKE_INSTALL_BINDIR} ${SCALEWICK_SOUNDS_DIR})

set(pkg ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scalewick.in ${pkg}/bin/scalewick @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scalewick.metainfo.xml.in
               ${pkg}/${SCALEWICK_APPSTREAM_ID}.metainfo.xml @ONLY)

install(TARGETS scalewick RUNTIME DESTINATION ${SCALEWICK_PROGRAM_DIR})
install(TARGETS scalewick_sound LIBRARY DESTINATION ${SCALEWICK_PROGRAM_DIR})
install(PROGRAMS ${pkg}/bin/scalewick DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SCALEWICK_SOUND_FILES} DESTINATION ${SCALEWICK_SOUNDS_DIR})
install(DIRECTORY ${SCALEWICK_APP_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${pkg}/${SCALEWICK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The menu entry starts the launcher by its full path, which is known only
# once the prefix is: it is written at install time.
install(CODE "
  set(SCALEWICK_DESKTOP_IN \"${CMAKE_CURRENT_LIST_DIR}/scalewick.desktop.in\")
  set(SCALEWICK_DESKTOP_OUT \"${pkg}/scalewick.desktop\")
  set(SCALEWICK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(SCALEWICK_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)

# The application icon is made with the program, so that it is there to
# install.
add_dependencies(scalewick scalewick_app_icons)

if(SCALEWICK_TESTS)
  # Installs into a scratch prefix and checks what lies there: both
  # validators, the launcher's data folder and sounds, the menu entry's
  # command line.
  add_test(NAME packaging.install
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${SCALEWICK_APPSTREAM_ID})
endif()
