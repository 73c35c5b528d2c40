// A tiny program for the driver's tests: the layer's application with one small window, driven
// by --ui-script as the book reader is. With --desk it opens the study desk instead.
#include "DeskWindow.h"
#include "TinyWindow.h"

#include "framework/core/Application.h"

#include <string_view>

int main(int argc, char** argv) {
    bool desk = false;
    for (int i = 1; i < argc; ++i)
        desk = desk || std::string_view(argv[i]) == "--desk";
    fw::Application app(argc, argv);
    app.onOpen = [&app, desk] {
        app.setAutoQuit(true);
        if (desk)
            fw::makeWindow<tiny::Desk>();
        else
            fw::makeWindow<tiny::Tiny>();
    };
    return app.run();
}
