# Tavlora's one version number. Every build reads it here before its
# project(): the native build (CMakeLists.txt) and the web page's
# (web/CMakeLists.txt), whose cmake/Version.cmake then generates the version
# header from it. A release changes this line and nothing else.
set(TAVLORA_VERSION 2.1.0)
