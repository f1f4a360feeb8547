# The Windows program as a user gets it: the exe with its icon and version resource, and the
# folder to unpack anywhere (the program, Qt's DLLs and windows plug-in, the libraries, the
# mingw runtime, Qt's texts in Russian, every part's terms); `windows_packages` makes the zip and
# the MSI installer of that folder in dist/.
set(windows_dir ${CMAKE_SOURCE_DIR}/cmake/windows)
set(pictures ${CMAKE_SOURCE_DIR}/content/pictures)

# The icon at the sizes Explorer, the Start menu and the task bar show: the small ones drawn from
# the picture's outline, the large ones as they are.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon ${CMAKE_BINARY_DIR}/vortalis.ico)
add_custom_command(OUTPUT ${icon}
    COMMAND ${RSVG_CONVERT} -w 16 -h 16 -o icon-16.png ${pictures}/icon.svg
    COMMAND ${RSVG_CONVERT} -w 32 -h 32 -o icon-32.png ${pictures}/icon.svg
    COMMAND ${ICOTOOL} -c -o ${icon} icon-16.png icon-32.png ${pictures}/icon-48.png
            -r ${pictures}/icon-256.png
    DEPENDS ${pictures}/icon.svg ${pictures}/icon-48.png ${pictures}/icon-256.png
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_target(vortalis_icon DEPENDS ${icon})
configure_file(${windows_dir}/vortalis.rc.in ${CMAKE_BINARY_DIR}/vortalis.rc @ONLY)
target_sources(vortalis PRIVATE ${CMAKE_BINARY_DIR}/vortalis.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/vortalis.rc PROPERTIES OBJECT_DEPENDS ${icon})
add_dependencies(vortalis vortalis_icon)
# A window program: no console opens beside it. Qt's entry point calls main().
set_target_properties(vortalis PROPERTIES WIN32_EXECUTABLE ON)

# What the program loads besides itself.
foreach(dll libjpeg-62.dll libfreetype.dll)
    find_file(path_${dll} ${dll} PATH_SUFFIXES bin REQUIRED NO_CACHE)
    list(APPEND libraries ${path_${dll}})
endforeach()
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH ${runtime} runtime)
    list(APPEND libraries ${runtime})
endforeach()
get_target_property(qt_core Qt6::Core IMPORTED_LOCATION_RELEASE)
cmake_path(GET qt_core PARENT_PATH qt_bin)
cmake_path(GET qt_bin PARENT_PATH qt_prefix)

install(TARGETS vortalis RUNTIME DESTINATION . COMPONENT program)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport> ${libraries}
        DESTINATION . COMPONENT program)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms
        COMPONENT program)
install(FILES ${qt_prefix}/translations/qtbase_ru.qm DESTINATION translations COMPONENT program)
# Qt looks for its plug-ins and texts beside the program, not where it was built.
install(FILES ${windows_dir}/qt.conf DESTINATION . COMPONENT program)
install(CODE "
    file(READ ${CMAKE_SOURCE_DIR}/content/desktop/copyright terms)
    foreach(part qt6-base libjpeg-turbo freetype)
        file(READ ${qt_prefix}/../copyright/\${part} more)
        string(APPEND terms \"\\n\\n\${part}\\n\\n\${more}\")
    endforeach()
    string(REPLACE \"\\n\" \"\\r\\n\" terms \"\${terms}\")
    file(WRITE \${CMAKE_INSTALL_PREFIX}/copyright.txt \"\${terms}\")
" COMPONENT program)

add_custom_target(windows_packages
    COMMAND sh ${windows_dir}/package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${windows_dir}
            ${icon}
    DEPENDS vortalis VERBATIM)
