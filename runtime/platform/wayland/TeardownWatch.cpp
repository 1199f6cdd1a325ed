/*
 * Arms a detached thread that ends the process, without running teardown, once the grace period
 * passes.
 */
#include "TeardownWatch.h"

#include <cstdlib>
#include <thread>

namespace runtime {

void endIfTeardownHangs(int status, std::chrono::milliseconds grace)
{
    std::thread([status, grace] {
        std::this_thread::sleep_for(grace);
        std::_Exit(status);
    }).detach();
}

} // namespace runtime
