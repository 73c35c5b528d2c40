#include "app/Startup.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/SplashScreen.h"
#include "bookwindow/Pages.h"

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
    // The splash's timer builds the book window, whose start-up then runs.
    SplashScreen::showBookWindow = [] {
        if (Pages* pages = Pages::instance();
            pages && !pages->isClosed() && !fw::app().quitRequested())
            pages->Show();
    };
    fw::Implicit<SplashScreen>::get();
    return application.run();
}

} // namespace app
