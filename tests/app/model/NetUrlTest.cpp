/*
 * Checks that NetUrl hands out the addresses of NetPath's built-in set and, with useTestPath on,
 * the test address; the static switch is cleared again afterwards.
 */
#include "app/model/NetUrl.h"

#include "app/data/NetPath.h"

#include <gtest/gtest.h>

using app::NetPath;
using app::NetUrl;

TEST(NetUrlTest, TheServerHalfAddressesTheBuiltInFileServer)
{
    NetPath::resetForTests();
    NetUrl::setBbsWeb("");
    EXPECT_EQ(NetUrl::bbsWeb(), NetPath::builtIn().bbsWeb);
    EXPECT_EQ(NetUrl::upDataUrl("v.txt", "42"), NetPath::builtIn().fileURL + "xml/file42/v.txt");
    NetUrl::useTestPath = true;
    EXPECT_EQ(NetUrl::urlPath(), NetPath::kTestFileURL);
    NetUrl::useTestPath = false;
}
