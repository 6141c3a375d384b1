# Test code writes its files in an engine::test::TempFolder, whose name is unique: a folder named by hand under the
# system's temporary folder is shared by two builds testing at once. This finds test code that makes its own.
# cmake -DROOT=<source dir> -DMODULES="a;b;..." -P check_temp_folders.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/module_sources.cmake)

# The helper itself, and its test, which checks where the helper puts its folders.
set(exempt "engine/core/testing/temp_folder.h" "engine/core/tests/temp_folder_test.cpp")
set(errors "")
ba_module_sources(sources "")
list(FILTER sources INCLUDE REGEX "/tests?/|/testing/")
foreach(src IN LISTS sources)
    if(src IN_LIST exempt)
        continue()
    endif()
    file(STRINGS "${ROOT}/${src}" lines REGEX "temp_directory_path|mk[sd]temp|tmpnam|tmpfile|\"/tmp/")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        string(APPEND errors "\n  ${src}: ${line}")
    endforeach()
endforeach()
if(errors)
    message(FATAL_ERROR "Test code that makes its own temporary files (use engine/core/testing/temp_folder.h):${errors}")
endif()
message(STATUS "test files go in temporary folders of their own")
