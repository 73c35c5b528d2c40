#include "startup/Startup.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "startup/CommandLine.h"
#include "startup/SplashScreen.h"

#include "bookwindow/Pages.h"

#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/ui/Implicit.h"

#include <iostream>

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

// The usage after what was wrong, on standard error; the status of a refused command line.
int refuseCommandLine(const std::string& problem) {
    std::cerr << "MacTesselReader: " << problem << "\n\n" << usageText() << std::flush;
    return 2;
}

} // namespace

int runProgram(int argc, char** argv) {
    const CommandLineCheck check = checkCommandLine({argv, argv + argc});
    if (check.action == CommandLineCheck::Action::ShowUsage) {
        std::cout << usageText() << std::flush;
        return 0;
    }
    if (check.action == CommandLineCheck::Action::Refuse)
        return refuseCommandLine(check.problem);
    fw::Application application(argc, argv);
    // What neither the program nor the toolkit took.
    if (argc > 1)
        return refuseCommandLine(unknownArgumentProblem(argv[1]));
    App theApp(application);
    // Ending on a signal asks nobody: the author's page is kept first.
    application.onTerminationSignal = [](int) {
        if (Pages* pages = Pages::ifOpen())
            pages->endAuthoringForQuit(true);
    };
    MyMenu::instance();
    ModGlobal::registerDumpState();
    // From the event loop, once it runs: the splash's messages then reach the services a
    // --ui-script run puts in place.
    fw::defer(MakeDefaultView);
    return application.run();
}

} // namespace app
