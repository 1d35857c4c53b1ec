/*
 * Pins the panel's exact text after prepends, breaks included.
 */
#include "workspace/WarningsPanel.h"

#include <gtest/gtest.h>

using corvanta::WarningsPanel;

TEST(WarningsPanel, NewestFirstKeepingTwoThousandCharactersOfOlderText) {
    WarningsPanel panel;
    panel.setText(QString(5000, 'x'));
    panel.prepend("newest");
    // The limit spares the new line: 6 + 2 + 2000 = 2008 characters.
    EXPECT_EQ(panel.text(), "newest\r\n" + QString(2000, 'x'));

    WarningsPanel empty;
    empty.prepend("first");
    empty.prepend("second");
    // Even the first message, prepended to nothing, ends with a break.
    EXPECT_EQ(empty.text(), "second\r\nfirst\r\n");
    // The view shows the CR LF breaks as line breaks.
    EXPECT_EQ(empty.toPlainText(), "second\nfirst\n");
}
