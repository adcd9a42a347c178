#include "webBridge/utils/Base64.h"

#include <gtest/gtest.h>

using webBridge::Base64;

TEST(Base64Test, DecodesSkippingWhatIsNoDigitAndStopsAtTheFirstPad)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("TWFu"), "Man"},
        {QStringLiteral("TW\r\nF u\t"), "Man"},
        {QStringLiteral("T-W.F中u!"), "Man"},
        {QStringLiteral("TWE="), "Ma"},
        {QStringLiteral("TQ=="), "M"},
        // The first pad ends it, whatever follows.
        {QStringLiteral("TQ==TWFu"), "M"},
        {QStringLiteral("TWE=TWFu"), "Ma"},
        // A group cut short by the end: two digits give a byte, three give two, one gives none.
        {QStringLiteral("TWFuTQ"), "ManM"},
        {QStringLiteral("TWFuTWE"), "ManMa"},
        {QStringLiteral("TWFuT"), "Man"},
        // A pad in the first two places of a group is no digit either.
        {QStringLiteral("=TWFu"), "Man"},
        {QStringLiteral("T=WFu"), "Man"},
        {QStringLiteral("+/8="), QByteArray("\xfb\xff")},
        {QString(), QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text.toStdString();
}

TEST(Base64Test, EncodesToWholeGroupsAndTextsAsUtf8)
{
    EXPECT_EQ(Base64::encode("M"), QStringLiteral("TQ=="));
    EXPECT_EQ(Base64::encode("Ma"), QStringLiteral("TWE="));
    EXPECT_EQ(Base64::encode("Man"), QStringLiteral("TWFu"));
    EXPECT_EQ(Base64::encode({}), QString());
    EXPECT_EQ(Base64::encodeString(QStringLiteral("中")), QStringLiteral("5Lit"));
    const QString text = QStringLiteral("{\"a\":\"日程 ✓\"}");
    EXPECT_EQ(QString::fromUtf8(Base64::decode(Base64::encodeString(text))), text);
}
