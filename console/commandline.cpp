#include "commandline.h"

#include "options.h"

namespace cli {

int commandline(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    const parsed line = parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case parsed::help:
    case parsed::version:
        std::fputs(line.text.c_str(), out);
        return designed;
    case parsed::usage_error:
        std::fprintf(err, "loma: %s\n%s\n", line.text.c_str(), usage_line);
        return usage;
    case parsed::run:
        break;
    }
    return designed;
}

}  // namespace cli
