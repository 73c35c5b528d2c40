#include "app/main/Startup.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "app/main/SplashScreen.h"

#include "bookwindow/Pages.h"

#include "framework/Application.h"
#include "framework/EventLoop.h"
#include "framework/Implicit.h"
#include "framework/StandardFolders.h"

namespace app {

namespace {

// Opens the splash window, which reads the book's title and hands over to the book window.
void MakeDefaultView() {
    SplashScreen::showBookWindow = [] {
        if (Pages* pages = Pages::instance())
            pages->Show();
    };
    fw::Implicit<SplashScreen>::get();
}

} // namespace

int runProgram(int argc, char** argv) {
    fw::Application application(argc, argv);
    App theApp(application);
    MyMenu::instance();
    ModGlobal::registerDumpState();
    // From the event loop, once it runs: the splash's messages then reach the services a
    // --ui-script run puts in place.
    fw::defer(MakeDefaultView);
    return application.run();
}

} // namespace app
