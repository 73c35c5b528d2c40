#include "bookwindow/Pages.h"

Pages::Pages() = default;

Pages::~Pages() = default;

void Pages::Layout() {}

void Pages::CreateControls() {}

void Pages::AddMenuHandlers() {}
