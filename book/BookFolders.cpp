#include "book/BookFolders.h"

#include "app/ModGlobal.h"
#include "framework/SpecialFolders.h"

namespace book {

fw::FolderItem applicationFolder() {
    return ModGlobal::fMaster ? *ModGlobal::fMaster : fw::applicationFolder();
}

std::optional<fw::FolderItem> bookFolder() {
    return applicationFolder().child(ModGlobal::TitleFolder);
}

} // namespace book
