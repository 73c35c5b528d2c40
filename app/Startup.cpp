#include "app/Startup.h"

#include "framework/Application.h"

namespace app {

int runProgram(int argc, char** argv) {
    fw::Application application(argc, argv);
    return application.run();
}

} // namespace app
