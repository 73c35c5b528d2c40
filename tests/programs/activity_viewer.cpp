// A small program for the Flash road test: the layer's application with one activity window,
// whose activity viewer plays the movie named on the command line, driven by --ui-script as the
// book reader is (the book window's activity actions come with the hot spots).
//
//   tessel_activity_viewer [--app-folder DIR] [--ui-script FILE] MOVIE
#include "framework/core/Application.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

#include <iostream>
#include <string>

namespace {

class ActivityWindow : public fw::Window {
public:
    explicit ActivityWindow(std::string movie)
        : fw::Window("ActivityWindow"), movie_(std::move(movie)) {}
    void Layout() override {
        setBounds(40, 40, 800, 600);
        setTitle("Activity");
    }
    void CreateControls() override {
        auto* viewer = add<fw::HTMLViewer>("HTMLV");
        viewer->setBounds(0, 0, 800, 600);
        viewer->setActivityViewer(true);
    }
    void OpenEvent() override { control<fw::HTMLViewer>("HTMLV").LoadPage(movie_); }

private:
    std::string movie_;
};

} // namespace

int main(int argc, char** argv) {
    fw::Application app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: tessel_activity_viewer [--ui-script FILE] MOVIE\n";
        return 2;
    }
    const std::string movie = argv[1];
    app.onOpen = [&app, movie] {
        app.setAutoQuit(true);
        fw::makeWindow<ActivityWindow>(movie);
    };
    return app.run();
}
