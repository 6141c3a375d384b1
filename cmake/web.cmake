# The web build's libraries, in place of the native finds: the C/C++ libraries built by scripts/web-build from
# Debian's source packages into BA_WEB_DEPS, the header-only ones linked in there from the installed packages. Only
# the client (target bonus-arcade) is built for the web; the libraries that exist only for tests, tools and the
# server get empty stand-ins, so every module's CMakeLists.txt configures unchanged.
set(BA_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web")
if(NOT EXISTS "${BA_WEB_DEPS}/include/SDL2/SDL.h")
    message(FATAL_ERROR "No web libraries in ${BA_WEB_DEPS}: run scripts/web-build, which builds them first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${BA_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${BA_WEB_DEPS}")

# Emscripten's own package files for SDL name its ports (which download their sources): ours are named first.
foreach(pkg SDL2 SDL2_ttf SDL2_image SDL2_mixer box2d fmt freetype)
    set(${pkg}_DIR "${BA_WEB_DEPS}/lib/cmake/${pkg}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
# SDL2_image reads and writes PNG with its own built-in code here, but its package file asks for libpng anyway.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)

# Static-only builds export the -static targets; the modules link the plain names.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()
set_property(TARGET SDL2_ttf::SDL2_ttf APPEND PROPERTY INTERFACE_LINK_LIBRARIES Freetype::Freetype)

function(ba_web_headers target)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} INTERFACE "${BA_WEB_DEPS}/include")
endfunction()
ba_web_headers(nlohmann_json::nlohmann_json)
ba_web_headers(glm::glm)
ba_web_headers(CLI11::CLI11)

# Stand-ins: linked only by test, tool and server targets, which the web build never builds.
foreach(stub CURL::libcurl Threads::Threads PkgConfig::HTTPLIB PkgConfig::LIBSECRET GTest::gtest GTest::gmock
             GTest::gtest_main GTest::gmock_main benchmark::benchmark benchmark::benchmark_main)
    add_library(${stub} INTERFACE IMPORTED)
endforeach()
foreach(exe arcade-server fake-game-server)
    add_executable(${exe} IMPORTED GLOBAL)
    set_target_properties(${exe} PROPERTIES IMPORTED_LOCATION "${PROJECT_BINARY_DIR}/not-built-for-the-web")
endforeach()
function(gtest_discover_tests)
endfunction()

# The modules the client is made of; the server, its tools and the benchmarks stay native.
set(BA_WEB_SKIPPED_MODULES tools/fake_server server bench)

# The client as a page: linked once every module is in (a deferred call, so no module's CMakeLists.txt changes).
# It is built without threads. The scripted driver and the frame loop hand the browser its turn between frames
# through asyncify; C++ exceptions are caught as natively (a routine's exception is logged, not fatal).
# USE_SDL=0: emscripten would otherwise put its own SDL 1 headers ahead of ours.
add_compile_options(-fexceptions -sUSE_SDL=0 -Wno-deprecated-experimental-coroutine)
function(ba_web_link_client)
    set(fonts "")
    foreach(font dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf comfortaa/Comfortaa-Bold.ttf)
        # scripts/web-build cuts the installed fonts down into build/web-fonts; they keep their installed paths.
        list(APPEND fonts "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/build/web-fonts/${font}@/usr/share/fonts/truetype/${font}")
    endforeach()
    # The page itself is web/shell/index.html, which scripts/web-build puts beside the code.
    set_target_properties(bonus-arcade PROPERTIES SUFFIX ".js")
    target_link_options(bonus-arcade PRIVATE
        -fexceptions -sUSE_SDL=0 -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sFETCH=1 -lidbfs.js
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1
        "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
        # SDL's sound calls these library functions from its own JS (resuming the sound on the first gesture).
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/shell/library_funcs.json"
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/shell/pre.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/${BA_DATA_DIR}"
        ${fonts})
    set_property(TARGET bonus-arcade APPEND PROPERTY LINK_DEPENDS
        "${PROJECT_SOURCE_DIR}/web/shell/pre.js")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL ba_web_link_client)
