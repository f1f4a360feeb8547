# Built on Linux, the Windows tests run under Wine: the build's wine-run.sh, which ctest puts in
# front of each test, runs a program with the DLLs the zip ships on its search path and the
# build's own Wine prefix.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(dll_folders ${qt_bin})
    foreach(library ${libraries})
        cmake_path(GET library PARENT_PATH folder)
        list(APPEND dll_folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES dll_folders)
    list(JOIN dll_folders "\" \"" dll_folders)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY CONTENT [[#!/bin/sh
exec bash "@CMAKE_SOURCE_DIR@/cmake/windows/wine-run.sh" --prefix "@CMAKE_BINARY_DIR@/wine" \
    --dlls "@dll_folders@" -- "$@"
]])
    file(CHMOD ${CMAKE_BINARY_DIR}/wine-run.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
endif()
