# The program installed into a staging folder as a package installs it, and
# the Debian package itself (slower: strips, runs dpkg-shlibdeps and lintian;
# built from ordinary builds only, never from a sanitizer build).
add_test(NAME install_staging COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_staging PROPERTIES LABELS packaging TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8")
if(NOT QELT_SANITIZE)
  add_test(NAME package_deb COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_deb PROPERTIES LABELS packaging TIMEOUT 900 ENVIRONMENT "LC_ALL=C.UTF-8;LANG=C.UTF-8")
endif()
