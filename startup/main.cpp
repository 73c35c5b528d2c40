// Entry of the book reader.
#include "startup/Startup.h"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv);
}
