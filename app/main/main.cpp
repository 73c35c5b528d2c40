// Entry of the book reader.
#include "app/main/Startup.h"

int main(int argc, char** argv) {
    return app::runProgram(argc, argv);
}
