// A unique folder, but made by hand, so nothing removes it when the test fails half-way.
#include <stdlib.h>

#include <string>

std::string Folder() {
    std::string pattern = "/tmp/ba_XXXXXX";
    return mkdtemp(pattern.data());
}
