#pragma once

// The folder items of the global module that the book-file readers use (the enciphered
// description or project file, ModGlobal.TPFFilePath) now live in the module itself.

#include "app/ModGlobal.h"
