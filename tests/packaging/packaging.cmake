# The menu entry, the AppStream data, the install tree and the Debian package.
set(desktop_data ${CMAKE_SOURCE_DIR}/content/desktop)
set(check_package ${CMAKE_CURRENT_LIST_DIR}/check_package.sh)

add_test(NAME packaging.desktop-file
         COMMAND desktop-file-validate ${desktop_data}/org.vortalis.Vortalis.desktop)
# desktop-file-validate exits 0 on warnings; they fail the test all the same.
set_tests_properties(packaging.desktop-file PROPERTIES FAIL_REGULAR_EXPRESSION ": (error|warning): ")

# Fails on errors and warnings; pedantic notes (the id's capital letters) pass.
add_test(NAME packaging.metainfo
         COMMAND appstreamcli validate --no-net ${desktop_data}/org.vortalis.Vortalis.metainfo.xml)

add_test(NAME packaging.install
         COMMAND bash ${check_package} install ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})

# cpack first runs the build folder's preinstall step, which builds whatever is out of date:
# nothing may run beside it.
add_test(NAME packaging.deb
         COMMAND bash ${check_package} deb ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(packaging.deb PROPERTIES RUN_SERIAL TRUE TIMEOUT 1800)

# Debian's checker over the same package; skipped where lintian is not installed.
add_test(NAME packaging.lintian
         COMMAND bash ${check_package} lintian ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(packaging.lintian PROPERTIES RUN_SERIAL TRUE TIMEOUT 1800 SKIP_RETURN_CODE 77)
