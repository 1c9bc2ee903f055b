# What `cmake --install` puts under the prefix (GNUInstallDirs):
#   bin/lugaw, share/lugaw/ (the read-only data, found from the program's own place at run time),
#   share/applications/<id>.desktop, share/icons/hicolor/<n>x<n>/apps/<id>.png (drawn by the game),
#   share/metainfo/<id>.metainfo.xml and share/man/man6/lugaw.6.
# The fonts come from the system (fonts-dejavu-core), as in the build folder.

set(LUGAW_APP_ID "org.lugaw.Lugaw" CACHE STRING "The reverse-DNS id of the desktop entry, icons and metadata")
set(LUGAW_HOMEPAGE "https://lugaw.org" CACHE STRING "The project's web address, where the metadata's screenshots are under docs/")
set(LUGAW_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(dist "${PROJECT_SOURCE_DIR}/dist/linux")
set(out "${PROJECT_BINARY_DIR}/dist")
set(LUGAW_FULL_DATADIR "${CMAKE_INSTALL_FULL_DATADIR}/lugaw")

configure_file("${dist}/lugaw.desktop.in" "${out}/${LUGAW_APP_ID}.desktop" @ONLY)
configure_file("${dist}/lugaw.metainfo.xml.in" "${out}/${LUGAW_APP_ID}.metainfo.xml" @ONLY)

# The man page's options and the icons come from the built program, so they follow it.
set(icon_files "")
set(icon_commands "")
foreach(size ${LUGAW_ICON_SIZES})
  set(icon "${out}/icons/${size}x${size}/apps/${LUGAW_APP_ID}.png")
  list(APPEND icon_files "${icon}")
  list(APPEND icon_commands COMMAND "${CMAKE_COMMAND}" -E make_directory "${out}/icons/${size}x${size}/apps"
       COMMAND $<TARGET_FILE:lugaw> --render-icon ${size} "${icon}")
endforeach()
add_custom_command(OUTPUT ${icon_files} ${icon_commands} DEPENDS lugaw
                   COMMENT "Drawing the application's icons" VERBATIM)
add_custom_command(OUTPUT "${out}/lugaw.6"
                   COMMAND "${CMAKE_COMMAND}" -DLUGAW=$<TARGET_FILE:lugaw> "-DTEMPLATE=${dist}/lugaw.6.in"
                           "-DOUTPUT=${out}/lugaw.6" "-DLUGAW_VERSION=${LUGAW_VERSION}"
                           "-DLUGAW_VERSION_DATE=${LUGAW_VERSION_DATE}" "-DLUGAW_FULL_DATADIR=${LUGAW_FULL_DATADIR}"
                           -P "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
                   DEPENDS lugaw "${dist}/lugaw.6.in" "${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake"
                   COMMENT "Writing the man page lugaw(6)" VERBATIM)
add_custom_target(lugaw-install-files ALL DEPENDS ${icon_files} "${out}/lugaw.6")

install(TARGETS lugaw RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${CMAKE_INSTALL_DATADIR}/lugaw")
install(FILES "${out}/${LUGAW_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${out}/${LUGAW_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${out}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${out}/lugaw.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
