// samplebook: builds the sample book's application folder from its text sources.
//
//   samplebook SOURCE_FOLDER OUTPUT_FOLDER FONT_FOLDER [PROJECT_FOLDER]
//
// With PROJECT_FOLDER it also writes the book's project form there.
// Runs headless. Exit status: 0 done; 1 a fault in the sources or a file that could not be
// written (one line on stderr says which); 2 a bad command line.

#include "samples/generator/SampleBookGenerator.h"

#include "framework/core/Application.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: samplebook SOURCE_FOLDER OUTPUT_FOLDER FONT_FOLDER [PROJECT_FOLDER]\n";
        return 2;
    }
    // Pictures only: no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int appArgc = 1;
    fw::Application application(appArgc, argv);
    try {
        const std::string project = argc == 5 ? argv[4] : "";
        const auto written = samplebook::generateSampleBook({argv[1], argv[2], argv[3], project});
        std::cout << "samplebook: " << written.size() << " files written to " << argv[2];
        if (!project.empty())
            std::cout << ", the project form to " << project;
        std::cout << "\n";
    } catch (const samplebook::SourceError& error) {
        std::cerr << "samplebook: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
