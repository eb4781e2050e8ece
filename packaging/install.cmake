# Installing Scalewick: `cmake --install build --prefix P` puts
#   P/bin/scalewick                      the launcher the menu entry starts
#   P/libexec/scalewick/scalewick        the program itself
#   P/libexec/scalewick/libscalewick-sound.so   its sound effect, beside it
#   P/share/scalewick/sounds/*.wav       the 22 sounds
#   P/share/applications/<id>.desktop
#   P/share/icons/hicolor/<n>x<n>/apps/scalewick.png
#   P/share/metainfo/<id>.metainfo.xml
#   P/share/man/man6/scalewick.6
# where <id> is the AppStream id, set in the top CMakeLists.txt.
# The program reads "dragon.dat" in the folder it starts in, which the
# launcher makes the per-user data folder, as ./run does; a sound is looked
# for there first (a user's own WAV), then in share/scalewick/sounds (found
# from where the program lies), then beside the program.
include(GNUInstallDirs)

set(SCALEWICK_SCREENSHOT_BASE_URL "" CACHE STRING
    "Where the repository's files are published; the metainfo's screenshots are docs/screenshots/*.png under it")

# The metainfo lists the screenshots only where they can be fetched: a
# placeholder address (a reserved .example domain, which an older build
# folder may still hold) counts as none.
set(SCALEWICK_METAINFO_SCREENSHOTS "")
if(SCALEWICK_SCREENSHOT_BASE_URL MATCHES "^https?://[^/]*\\.example(/|$)")
  message(STATUS "SCALEWICK_SCREENSHOT_BASE_URL ${SCALEWICK_SCREENSHOT_BASE_URL} is a placeholder: dropped")
  set_property(CACHE SCALEWICK_SCREENSHOT_BASE_URL PROPERTY VALUE "")
elseif(SCALEWICK_SCREENSHOT_BASE_URL)
  string(REGEX REPLACE "/+$" "" base "${SCALEWICK_SCREENSHOT_BASE_URL}")
  string(CONCAT SCALEWICK_METAINFO_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>The dragon in its window, with its four bars</caption>\n"
    "      <image>${base}/docs/screenshots/main-window.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>Flying past rocks and trees</caption>\n"
    "      <image>${base}/docs/screenshots/fly.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()

set(SCALEWICK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/scalewick)
set(SCALEWICK_SOUNDS_DIR ${CMAKE_INSTALL_DATADIR}/scalewick/sounds)

# The launcher finds the program, and the program its sounds, from where
# each lies, so the installed tree may be moved (or staged with DESTDIR) as
# a whole.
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
# The program finds the installed sounds from where it lies, after the
# current folder and before its own folder.
scalewick_relative(SCALEWICK_PROGRAM_TO_SOUNDS ${SCALEWICK_PROGRAM_DIR} ${SCALEWICK_SOUNDS_DIR})
target_compile_definitions(scalewick_qt PRIVATE SCALEWICK_PROGRAM_TO_SOUNDS="${SCALEWICK_PROGRAM_TO_SOUNDS}")

# The start with the desktop starts the launcher, found from where the
# program lies.
scalewick_relative(SCALEWICK_PROGRAM_TO_LAUNCHER ${SCALEWICK_PROGRAM_DIR} ${CMAKE_INSTALL_BINDIR}/scalewick)
target_compile_definitions(scalewick_qt PRIVATE SCALEWICK_PROGRAM_TO_LAUNCHER="${SCALEWICK_PROGRAM_TO_LAUNCHER}")

set(pkg ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scalewick.in ${pkg}/bin/scalewick @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scalewick.metainfo.xml.in
               ${pkg}/${SCALEWICK_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/scalewick.6.in ${pkg}/scalewick.6 @ONLY)

install(TARGETS scalewick RUNTIME DESTINATION ${SCALEWICK_PROGRAM_DIR})
install(TARGETS scalewick_sound LIBRARY DESTINATION ${SCALEWICK_PROGRAM_DIR})
install(PROGRAMS ${pkg}/bin/scalewick DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SCALEWICK_SOUND_FILES} DESTINATION ${SCALEWICK_SOUNDS_DIR})
install(DIRECTORY ${SCALEWICK_APP_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${pkg}/${SCALEWICK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg}/scalewick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The menu entry starts the launcher by its full path, which is known only
# once the prefix is: it is written at install time.
install(CODE "
  set(SCALEWICK_DESKTOP_IN \"${CMAKE_CURRENT_LIST_DIR}/scalewick.desktop.in\")
  set(SCALEWICK_DESKTOP_OUT \"${pkg}/${SCALEWICK_APPSTREAM_ID}.desktop\")
  set(SCALEWICK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(SCALEWICK_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)

# The application icon is made with the program, so that it is there to
# install.
add_dependencies(scalewick scalewick_app_icons)

if(SCALEWICK_TESTS)
  # Installs into a scratch prefix and checks what lies there: both
  # validators, the launcher's data folder, the menu entry's
  # command line.
  add_test(NAME packaging.install
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${SCALEWICK_APPSTREAM_ID})
  # The real program's command line, with no display.
  add_test(NAME packaging.command_line
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh $<TARGET_FILE:scalewick> ${PROJECT_VERSION})
  # The real program on Xvfb, with and without a session bus: it starts no
  # bus that outlives it. Not in the sanitizer build, where the X
  # platform's keymap code trips AddressSanitizer before the pet starts.
  if(NOT SCALEWICK_SANITIZE)
    add_test(NAME packaging.session_bus
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/session_bus_test.sh $<TARGET_FILE:scalewick>)
    set_tests_properties(packaging.session_bus PROPERTIES SKIP_RETURN_CODE 77)
  endif()
endif()
