#include "engine/core/guard.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {
// The compiler names a file from the source root or from the build folder (../../engine/...) depending on how it
// was called; the warning names it from the repository's top either way.
std::string_view FromSourceRoot(std::string_view file) {
#ifdef BA_SOURCE_ROOT
    constexpr std::string_view root = BA_SOURCE_ROOT;
    if (file.starts_with(root))
        file.remove_prefix(root.size());
#endif
    while (file.starts_with("../") || file.starts_with("./"))
        file.remove_prefix(file.find('/') + 1);
    return file;
}
} // namespace

bool Unexpected(bool returnNow, std::string_view what, const char* file, int line) {
    if (returnNow)
        Log::Warning(fmt::format("{}:{}: {} (nothing done)", FromSourceRoot(file), line, what));
    return returnNow;
}

} // namespace engine
