#include "_public/_control/ByteCtrl.h"

#include <gtest/gtest.h>

using platform::ByteBuffer;
using pub::ByteCtrl;

namespace {

ByteBuffer buffer(const QByteArray& bytes, ByteBuffer::Endian endian = ByteBuffer::Endian::Little)
{
    ByteBuffer b(bytes);
    b.setEndian(endian);
    return b;
}

const QByteArray kLittleMarker = QByteArray("\x02\x00", 2) + "Ab";

TEST(ByteCtrlTest, InsertPutsTheStoredMarkerAtThePositionAndAppendsAZero)
{
    struct Case
    {
        const char* name;
        QByteArray input;
        qsizetype position;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"empty buffer", "", 0, kLittleMarker + QByteArray(1, '\0')},
        {"at the start", "xyz", 0, kLittleMarker + "xyz" + QByteArray(1, '\0')},
        {"inside", "wxyz", 2, "wx" + kLittleMarker + "yz" + QByteArray(1, '\0')},
        {"at the length, before the final zero", "xyz", 3, "xyz" + kLittleMarker + QByteArray(1, '\0')},
        {"past the end: no marker", "xyz", 4, "xyz" + QByteArray(1, '\0')},
    };
    for (const Case& c : cases) {
        const ByteBuffer out = ByteCtrl::getInstance().insertByte(buffer(c.input), "Ab", c.position);
        EXPECT_EQ(out.data(), c.expected) << c.name;
        EXPECT_EQ(out.endian(), ByteBuffer::Endian::Little) << c.name;
    }
}

TEST(ByteCtrlTest, TheLengthPrefixFollowsTheBufferByteOrder)
{
    const ByteBuffer out = ByteCtrl::getInstance().insertByte(buffer("xy", ByteBuffer::Endian::Big), "Ab", 1);
    EXPECT_EQ(out.data(), QByteArray("x\x00\x02", 3) + "Aby" + QByteArray(1, '\0'));
    EXPECT_EQ(out.endian(), ByteBuffer::Endian::Big);
    EXPECT_EQ(ByteCtrl::getInstance().clearByte(out, "Ab", 1).data(), QByteArray("xy"));
}

TEST(ByteCtrlTest, ClearRemovesTheMarkerAndTheLastByte)
{
    struct Case
    {
        const char* name;
        QByteArray input;
        qsizetype position;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"inside", "wx" + kLittleMarker + "yz" + QByteArray(1, '\0'), 2, "wxyz"},
        {"at the start", kLittleMarker + "xyz" + QByteArray(1, '\0'), 0, "xyz"},
        // Only the prefix is compared, not the characters.
        {"other characters, same length", "wx" + QByteArray("\x02\x00", 2) + "Zz" + "yz!", 2, "wxyz"},
        {"position never reached", "xyz!", 7, "xyz"},
        {"position on the last byte", "xyz!", 3, "xyz"},
        // The byte the walk resumes at is copied even when it is the last one.
        {"marker just before the last byte", "xy" + kLittleMarker + "!", 2, "xy!"},
        {"empty buffer", "", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ByteCtrl::getInstance().clearByte(buffer(c.input), "Ab", c.position).data(), c.expected)
            << c.name;
}

TEST(ByteCtrlTest, ClearWithoutTheMarkerPrefixReturnsTheInputWhole)
{
    const QByteArray input("wxyz!");
    for (const qsizetype position : {0, 1, 2}) {
        const ByteBuffer out = ByteCtrl::getInstance().clearByte(buffer(input), "Ab", position);
        EXPECT_EQ(out.data(), input) << position;
    }
}

TEST(ByteCtrlTest, ClearUndoesInsertWithinTheBuffer)
{
    QByteArray input;
    for (int i = 0; i < 300; ++i)
        input.append(char(i * 7));
    for (const qsizetype position : {0, 1, 150, 298, 299}) {
        const ByteBuffer inserted = ByteCtrl::getInstance().insertByte(buffer(input), "Ab", position);
        EXPECT_EQ(ByteCtrl::getInstance().clearByte(inserted, "Ab", position).data(), input) << position;
    }
}

} // namespace
