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
    set(discovery 60)
    # Under an emulator (a cross build's tests run through qemu) everything takes several times longer.
    if(CMAKE_CROSSCOMPILING_EMULATOR)
        math(EXPR A_TIMEOUT "${A_TIMEOUT} * 8")
        set(discovery 300)
    endif()
    add_executable(${target} ${A_SOURCES})
    target_link_libraries(${target} PRIVATE ${A_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_options(${target} PRIVATE ${BA_WARNINGS})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${discovery}
        PROPERTIES TIMEOUT ${A_TIMEOUT}
        ENVIRONMENT "BA_CREDENTIALS=memory;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HOME=${BA_TEST_HOME};XDG_DATA_HOME=${BA_TEST_HOME}/data;XDG_CACHE_HOME=${BA_TEST_HOME}/cache;XDG_RUNTIME_DIR=${BA_TEST_HOME}/runtime;MESA_SHADER_CACHE_DISABLE=true")
endfunction()

# ba_test_launches(<test target>): the test starts our executables itself. A cross build's tests run under an
# emulator (CMAKE_CROSSCOMPILING_EMULATOR), and so must the programs they start: BA_LAUNCHER is its shell prefix
# ("" natively), BA_LAUNCHER_ARGV its words as leading entries of an argv initialiser (nothing natively).
function(ba_test_launches target)
    set(sh "")
    set(argv "")
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
        string(APPEND sh "'${word}' ")
        string(APPEND argv "\"${word}\",")
    endforeach()
    target_compile_definitions(${target} PRIVATE "BA_LAUNCHER=\"${sh}\"" "BA_LAUNCHER_ARGV=${argv}")
endfunction()
