# Helpers that give every module the same shape: one static library, its own test executable.
set(BA_WARNINGS -Wall -Wextra -Wpedantic)
# The preset CI runs (asan) turns warnings into errors, so a new warning cannot land unseen.
option(BA_WERROR "Treat compiler warnings as errors" OFF)
if(BA_WERROR)
    list(APPEND BA_WARNINGS -Werror)
endif()
set(BA_TEST_HOME "${PROJECT_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${BA_TEST_HOME}" "${BA_TEST_HOME}/data" "${BA_TEST_HOME}/cache" "${BA_TEST_HOME}/runtime")
file(CHMOD "${BA_TEST_HOME}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# ba_library(<target> ALIAS <ns::name> SOURCES ... [PUBLIC_DEPS ...] [DEPS ...])
function(ba_library target)
    cmake_parse_arguments(A "" "ALIAS" "SOURCES;PUBLIC_DEPS;DEPS" ${ARGN})
    add_library(${target} STATIC ${A_SOURCES})
    if(A_ALIAS)
        add_library(${A_ALIAS} ALIAS ${target})
    endif()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_DEPS})
    target_compile_options(${target} PRIVATE ${BA_WARNINGS})
endfunction()

# ba_test(<target> SOURCES ... DEPS ...): a GoogleTest executable registered with ctest.
function(ba_test target)
    cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 120)
    endif()
    add_executable(${target} ${A_SOURCES})
    target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_options(${target} PRIVATE ${BA_WARNINGS})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${A_TIMEOUT}
        ENVIRONMENT "BA_CREDENTIALS=memory;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${BA_TEST_HOME};XDG_DATA_HOME=${BA_TEST_HOME}/data;XDG_CACHE_HOME=${BA_TEST_HOME}/cache;XDG_RUNTIME_DIR=${BA_TEST_HOME}/runtime;MESA_SHADER_CACHE_DISABLE=true")
endfunction()
