# Run by `cmake --install`: writes the menu entry with the launcher's full
# path under the prefix being installed to, quoted as menu entries want
# when the path holds a blank or another reserved character.
if(IS_ABSOLUTE "${SCALEWICK_BINDIR}")
  set(launcher "${SCALEWICK_BINDIR}/scalewick")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${SCALEWICK_BINDIR}/scalewick")
endif()

if(launcher MATCHES "[^A-Za-z0-9/._+-]")
  # Inside quotes, " ` $ and \ take a backslash; then every backslash is
  # doubled once more for the entry's string value.
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
  set(SCALEWICK_DESKTOP_EXEC "\"${quoted}\"")
else()
  set(SCALEWICK_DESKTOP_EXEC "${launcher}")
endif()
string(REPLACE "\\" "\\\\" SCALEWICK_DESKTOP_EXEC "${SCALEWICK_DESKTOP_EXEC}")
string(REPLACE "\\" "\\\\" SCALEWICK_DESKTOP_TRYEXEC "${launcher}")

set(applications "${SCALEWICK_APPLICATIONS_DIR}")
if(NOT IS_ABSOLUTE "${applications}")
  set(applications "${CMAKE_INSTALL_PREFIX}/${applications}")
endif()

configure_file("${SCALEWICK_DESKTOP_IN}" "${SCALEWICK_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${SCALEWICK_DESKTOP_OUT}")
