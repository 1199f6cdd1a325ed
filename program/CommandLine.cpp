/*
 * Answers --help (or -h) and --version by printing to standard output and giving exit status 0;
 * any other command line gives nothing, so its options go on to the application.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char Usage[] = R"(Usage: tolvani [Qt options]
An addition quiz in a small window: click 開始玩 for two numbers from 1 to 100,
type their sum into the field and click 輸入答案.

  --help     show this help and exit
  --version  show the version and exit

The toolkit's own options work as in any Qt program, for example
-platform offscreen or -style fusion.
)";

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    // Skips argv[0]; the first help or version flag in argument order wins, so "--version --help"
    // prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // TOLVANI_VERSION must expand to a string literal, since it is joined to "tolvani " at
            // compile time.
            std::puts("tolvani " TOLVANI_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}
