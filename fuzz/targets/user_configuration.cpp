// The reader's saved options (the user configuration file), applied over the description's rows.

#include "app/ModGlobal.h"
#include "book/UserConfiguration.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(user_configuration) {
    fuzz::freshProgram();
    fuzz::BookTables tables;
    tables.dat.AddRow(std::vector<std::string>{"CLOSEMODAL", "FALSE"});
    fuzz::withBoundedAllocations(input.size(),
                                 [&] { book::applyConfiguration(tables.reading, input); });
    FUZZ_CHECK(tables.dat.ListCount() >= 2);
}
