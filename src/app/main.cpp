/*
 * Parses the command line and settles errors, --help and --version by itself, in that order; a bad
 * command line exits with 2. Otherwise App runs and its result becomes the exit code.
 */
#include "app/App.h"
#include "app/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    CommandLine cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.error.empty()) {
        std::fprintf(stderr, "stroke-duel: %s\n%s", cl.error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("stroke-duel %s\n", SD_VERSION);
        return 0;
    }
    return App(cl).Run();
}
