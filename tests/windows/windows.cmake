# Windows alone: the save through Win32's calls and the screen read by Qt's windows plug-in.
# Left out on Windows besides the two whole programs (tests/CMakeLists.txt): in tst_print, the
# pages read back with poppler's tools, which are Linux programs, the failed PDF made with a
# file-size limit, which Windows has not, and Qt's own print dialog, which Windows replaces with
# its own.
file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tst_*.cpp)
foreach(source ${windows_test_sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE vortalis_ui Qt6::Test)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../screens)
    add_test(NAME windows.${name} COMMAND ${name})
    set_tests_properties(windows.${name} PROPERTIES ENVIRONMENT "${offscreen_large}" TIMEOUT 600)
endforeach()
# The screen is read from a real desktop: Wine's, on the virtual X server.
set_tests_properties(windows.tst_screen_read PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=windows"
                     RESOURCE_LOCK wine_desktop)

# The type and the controls again as Windows draws them, in real windows of Wine on the virtual X
# server: DirectWrite's and GDI's metrics, the style of every button. One at a time, since each
# takes the keyboard focus of the one desktop. tst_fonts is not among them: under Wine, Tahoma's
# bold is Wine's own face, which Windows does not have.
foreach(name tst_forms tst_scaling tst_texts_fit)
    add_test(NAME windows.${name}_on_windows COMMAND ${name})
    set_tests_properties(windows.${name}_on_windows PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=windows" TIMEOUT 600 RESOURCE_LOCK wine_desktop)
endforeach()
