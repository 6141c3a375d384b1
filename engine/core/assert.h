// Programmer errors: a failed ENGINE_ASSERT says what to do instead and stops the program.
#pragma once
#include <cstdio>
#include <cstdlib>

// The do/while (false) makes the macro one statement, so it fits an unbraced if/else and takes a
// semicolon. The condition is evaluated once and does not depend on NDEBUG. The advice is printed
// with %s, so it must be a C string.
#define ENGINE_ASSERT(cond, what_to_do_instead)                                                                        \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", __FILE__, __LINE__, #cond, what_to_do_instead); \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
