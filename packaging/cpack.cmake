# The Debian package (`cpack -G DEB` in a build folder; scripts/package.sh does it all).
# Included from the top-level CMakeLists.txt, after packaging/, so that it packs the whole
# project's install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <${VELMORA_CONTACT_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMORA_SITE_BASE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline reader for a Bengali-language web site")
set(CPACK_PACKAGE_DESCRIPTION
    "Carries the whole content of ${VELMORA_SITE_BASE_URL} in a database of its own, so that every item is browsed and read without a network; brings its copy up to date from the site when a network is there.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # velmora_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION text)
# The shared libraries the executable links come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Qt loads by name at run time, which dpkg-shlibdeps cannot see in the executable: the
# QML modules the interface imports (QtQuick, QtQuick.Controls with its Material style,
# QtQuick.Layouts, QtQuick.Templates, and what those import in turn: QtQuick.Window,
# QtQml.Models, QtQml.WorkerScript), the SQLite driver of Qt SQL and the speech-dispatcher
# plugin of Qt TextToSpeech, which reads aloud. These are the entries of
# scripts/install-deps.sh that the running reader loads (QML_IMPORT_TRACE=1 lists them); the
# others there serve the build and the tests. A new import in qml/ needs its package here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, libqt6sql6-sqlite, qt6-speech-speechd-plugin")
# Native windows under Wayland; without it Qt uses X11 (XWayland). The Bengali voice that
# reads aloud; without it the reader says which package brings one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, speech-dispatcher-espeak-ng")

include(CPack)
