// A tiny program for the driver's tests: the layer's application with one small window, driven
// by --ui-script as the book reader is.
#include "TinyWindow.h"

#include "framework/Application.h"

int main(int argc, char** argv) {
    fw::Application app(argc, argv);
    app.onOpen = [&app] {
        app.setAutoQuit(true);
        fw::makeWindow<tiny::Tiny>();
    };
    return app.run();
}
