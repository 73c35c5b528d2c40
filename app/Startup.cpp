#include "app/Startup.h"

#include "app/App.h"
#include "app/MyMenu.h"

#include "framework/Application.h"

namespace app {

int runProgram(int argc, char** argv) {
    fw::Application application(argc, argv);
    App theApp(application);
    MyMenu::instance();
    return application.run();
}

} // namespace app
