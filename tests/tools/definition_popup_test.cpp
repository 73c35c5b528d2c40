// The definition a key-term click or a definition hot spot shows.
#include "tools/ToolWindows.h"

#include "framework/FakeServices.h"
#include "framework/Services.h"

#include <gtest/gtest.h>

TEST(DefinitionPopup, ShowsTheTermWithItsDefinition) {
    const auto fakes = fw::installFakeServices();
    tools::showDefinition("Atom", "The smallest unit.");
    tools::showDefinition("Ion", "");
    ASSERT_EQ(fakes->messageBoxes->shown.size(), 2u);
    EXPECT_EQ(fakes->messageBoxes->shown[0].title, "Atom");
    EXPECT_EQ(fakes->messageBoxes->shown[0].text, "The smallest unit.");
    // A term without a definition is still shown, with an empty definition.
    EXPECT_EQ(fakes->messageBoxes->shown[1].title, "Ion");
    EXPECT_EQ(fakes->messageBoxes->shown[1].text, "");
}
