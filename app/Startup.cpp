#include "app/Startup.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/SplashScreen.h"

#include "framework/Application.h"
#include "framework/Implicit.h"
#include "framework/SpecialFolders.h"

namespace app {

int runProgram(int argc, char** argv) {
    fw::Application application(argc, argv);
    // The folder items' application folder follows the command line's --app-folder as well.
    fw::setApplicationFolder(application.appFolder());
    App theApp(application);
    MyMenu::instance();
    ModGlobal::registerDumpState();
    fw::Implicit<SplashScreen>::get();
    return application.run();
}

} // namespace app
