/*
 * Builds the program's QApplication, gives it its names, and keeps it until this wrapper is
 * destroyed.
 */
#include "framework/Application.h"

#include <QApplication>

namespace fw {

struct Application::Impl {
    std::unique_ptr<QApplication> app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
    // Qt keeps the reference to argc, so argc and argv must outlive this object.
    impl_->app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("MacTesselReader");
    QApplication::setOrganizationName("Tessel");
}

Application::~Application() = default;

int Application::run() {
    return 0;
}

} // namespace fw
