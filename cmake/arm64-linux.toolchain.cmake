# Cross toolchain for arm64 Linux: Debian's aarch64-linux-gnu compilers against an unpacked arm64 sysroot (made by
# scripts/arm64-sysroot), test executables run through qemu-user. The sysroot defaults to build/arm64-sysroot;
# set BA_ARM64_SYSROOT (cache or environment) to use another.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BA_TRIPLE aarch64-linux-gnu)

if(NOT BA_ARM64_SYSROOT)
    if(DEFINED ENV{BA_ARM64_SYSROOT})
        set(BA_ARM64_SYSROOT "$ENV{BA_ARM64_SYSROOT}")
    else()
        get_filename_component(BA_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-sysroot" ABSOLUTE)
    endif()
endif()
set(BA_ARM64_SYSROOT "${BA_ARM64_SYSROOT}" CACHE PATH "The unpacked arm64 sysroot")
if(NOT EXISTS "${BA_ARM64_SYSROOT}/usr/include")
    message(FATAL_ERROR "No arm64 sysroot at ${BA_ARM64_SYSROOT} (scripts/arm64-sysroot makes one)")
endif()

set(CMAKE_C_COMPILER ${BA_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BA_TRIPLE}-g++)
set(CMAKE_SYSROOT "${BA_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${BA_ARM64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE ${BA_TRIPLE})
# Programs come from the host; libraries, headers and package configs only from the sysroot.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes the paths they name with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${BA_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${BA_ARM64_SYSROOT}/usr/lib/${BA_TRIPLE}/pkgconfig:${BA_ARM64_SYSROOT}/usr/lib/pkgconfig:${BA_ARM64_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# ctest (and test discovery) start arm64 executables through qemu, with the sysroot as the root for the loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${BA_ARM64_SYSROOT}")
