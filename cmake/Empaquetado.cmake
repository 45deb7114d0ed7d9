# SPDX-FileCopyrightText: 2026 The Quorvis developers <equipo@quorvis.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# CPack settings: `cpack -G DEB` in the build tree makes the Debian package
# quorvis_<version>_<arch>.deb from what `cmake --install` puts in place.

set(CPACK_PACKAGE_NAME quorvis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvis)
set(CPACK_PACKAGE_CONTACT "Quorvis <equipo@quorvis.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://quorvis.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "simulación de una pelota que rebota / bouncing ball simulation")
# The long description as dpkg shows it: lines under 80 columns, a blank line
# between the Spanish and the English paragraph.
set(CPACK_PACKAGE_DESCRIPTION "\
Programa para la clase de física: una pelota se suelta desde 20 m de altura
y rebota con el coeficiente de restitución elegido. Muestra en tiempo real el
tiempo total, la altura máxima y las rapideces, y cuánto tarda la pelota en
dejar de rebotar. Con él viene quorvis-tabla, que escribe las mismas cifras en
una tabla CSV y dibuja la altura en SVG.

A program for the physics class, in Spanish: a ball is let go from rest 20 m
above a floor and bounces with the chosen coefficient of restitution. It shows
in real time the total time, the peak height and the speeds, and how long the
ball takes to stop bouncing. With it comes quorvis-tabla, which writes the same
figures as a CSV table and plots the height as SVG.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB)
endif()
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Instalador.cmake)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# The dependencies are the packages of the libraries the program links,
# as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The compiled-in face is the last resort; the installed one serves every
# other text of the desktop too. Qt's translations put Qt's own menus and
# dialogs in Spanish.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")

include(CPack)
