/*
 * Checks the text helpers of strUtil, from date texts, ids and shortening to cleaning, byte
 * packing, validation, text fields and pattern replacement. Tables pair each input with its exact
 * result, often with one case on either side of a limit. Two things reach beyond a single call and
 * shape the order of steps: the current time, which FixedNow pins for a scope, and the format
 * shared by new text fields, which the CreateTextTest fixture clears after each test.
 */
#include "_public/_utils/strUtil.h"

#include "platform/core/Connection.h"
#include "platform/core/Date.h"
#include "platform/core/Event.h"
#include "platform/display/Container.h"
#include "platform/testing/HeadlessStage.h"
#include "platform/text/TextField.h"
#include "support/FixedNow.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::Date;
using pub::strUtil;

namespace {

TEST(strUtilTest, DateTextsWriteTwoDigitFieldsInLocalTime)
{
    struct Case
    {
        Date date;
        bool useHours;
        int monthAdd;
        QString text;
    };
    // 16:30 UTC plus eight hours is 00:30 on the next day, so the text expected for this moment
    // needs a local time zone of UTC+8.
    const double utcNewYear =
        double(QDateTime(QDate(2030, 1, 1), QTime(16, 30), Qt::UTC).toMSecsSinceEpoch());
    // monthAdd is added to the zero-based month before it is written: 1 gives the calendar number,
    // while 0 leaves January as "00". The year is not padded, so 987 keeps three digits.
    const std::vector<Case> cases = {
        {Date(2030, 0, 9, 7, 5, 3), true, 1, "2030-01-09 07:05:03"},
        {Date(2030, 0, 9, 7, 5, 3), false, 0, "2030-00-09"},
        {Date(2030, 11, 31, 23, 59, 59), true, 1, "2030-12-31 23:59:59"},
        {Date(2030, 11, 31, 23, 59, 59), true, 0, "2030-11-31 23:59:59"},
        {Date(2030, 5, 1), true, 1, "2030-06-01 00:00:00"},
        {Date(987, 0, 1), false, 1, "987-01-01"},
        // Half past four in the afternoon in Greenwich is already the next day in Shanghai.
        {Date(utcNewYear), true, 1, "2030-01-02 00:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strUtil::dateToString(c.date, c.useHours, c.monthAdd), c.text) << c.text.toStdString();
}

TEST(strUtilTest, ShorteningCountsUtf16Units)
{
    struct Case
    {
        QString text;
        int limit;
        QString tail;
        QString result;
    };
    // The limit covers only the kept text and the tail comes on top: seven letters with limit 6
    // become eight characters. A text exactly at the limit stays whole.
    const std::vector<Case> cases = {
        {"abcdef", 6, "..", "abcdef"},
        {"abcdefg", 6, "..", "abcdef.."},
        {"", 0, "..", ""},
        {"工作会议安排", 4, "...", "工作会议..."},
        {"工作会议", 4, "...", "工作会议"},
        // A character beyond the basic plane is two units.
        {QString::fromUtf8("ab😀cd"), 4, "..", QString::fromUtf8("ab😀..")},
        {QString::fromUtf8("ab😀"), 4, "..", QString::fromUtf8("ab😀")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strUtil::strLime(c.text, c.limit, c.tail), c.result) << c.text.toStdString();
    EXPECT_EQ(strUtil::strLime("abcdefg", 6), "abcdef..");
}

TEST(strUtilTest, TimeStampIdsJoinUnpaddedFieldsAndARandomTail)
{
    struct Case
    {
        Date now;
        QString prefix;
    };
    // The month goes in zero-based, so 5 March 2030, 8:04:09 joins to "2030", "2", "5", "8", "4",
    // "9". Without padding, the fields cannot be reliably split apart again.
    const std::vector<Case> cases = {
        {Date(2030, 2, 5, 8, 4, 9), "203025849"},
        {Date(2030, 0, 1, 10, 0, 0), "2030011000"},
        {Date(2030, 10, 20, 21, 45, 33), "20301020214533"},
    };
    for (const Case& c : cases) {
        const FixedNow fixed(c.now);
        // The tail is random, so a single call would show little of its range. Ids made within the
        // same second differ only in this tail and can repeat.
        for (int i = 0; i < 20; ++i) {
            const QString id = strUtil::getNowStr();
            ASSERT_TRUE(id.startsWith(c.prefix)) << id.toStdString();
            const QString tail = id.mid(c.prefix.size());
            ASSERT_TRUE(tail.size() == 1 || tail.size() == 2) << id.toStdString();
            // A tail of two digits must not begin with zero: 7 is written as "7", not "07".
            EXPECT_TRUE(tail.size() == 1 || tail[0] != u'0') << id.toStdString();
            bool ok = false;
            const int random = tail.toInt(&ok);
            EXPECT_TRUE(ok && random >= 0 && random <= 99) << id.toStdString();
        }
    }
}

TEST(strUtilTest, TheCharacterCheckRefusesFiveCharactersAtEveryPosition)
{
    struct Case
    {
        QString text;
        bool clean;
    };
    // True means that none of the refused characters occurs: angle brackets, ampersand, double
    // quote and apostrophe. Their full-width forms pass, and so does an empty text.
    const std::vector<Case> cases = {
        {"", true},          {"工作日程 2030", true}, {"<script>", false},      {"&", false},
        {"\"quoted", false}, {"it's mine", false},    {"a<b", false},           {"end>", false},
        {"a&b", false},      {"say \"hi\"", false},   {"（全角）《》＆", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strUtil::checkSen(c.text), c.clean) << c.text.toStdString();
}

TEST(strUtilTest, LineBreakAndWhiteSpaceRemovalStopsAfter500)
{
    struct Case
    {
        const char* what;
        std::function<QString(const QString&)> clear;
        QString text;
        QString result;
    };
    const auto clearLine = &strUtil::clearLine;
    const auto clearSpace = &strUtil::clearSpace;
    // Removal works from the front and ends after 500 characters. 300 CR LF pairs are 600
    // characters, so the first 250 pairs go and the last 50 stay.
    const std::vector<Case> cases = {
        {"600 line feeds keep 100", clearLine, "a" + QString(600, u'\n') + "b",
         "a" + QString(100, u'\n') + "b"},
        {"CR LF is two removals", clearLine, QString("x\r\n").repeated(300) + "y",
         QString("x").repeated(250) + QString("x\r\n").repeated(50) + "y"},
        {"blanks and tabs stay", clearLine, "a b\tc\r\nd", "a b\tcd"},
        {"nothing to remove", clearLine, "会议", "会议"},
        {"all five kinds of white space", clearSpace, "我 的\t反馈\r\n内容\f!", "我的反馈内容!"},
        {"other spaces stay", clearSpace, QString::fromUtf8("a\u3000b\u00A0c\vd"),
         QString::fromUtf8("a\u3000b\u00A0c\vd")},
        {"600 blanks keep 100", clearSpace, QString(600, u' ') + "x", QString(100, u' ') + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.clear(c.text), c.result) << c.what;
}

class CreateTextTest : public ::testing::Test
{
protected:
    // The format is static state. Left in place, it would reach fields created by later tests and
    // upset the check for plain defaults.
    void TearDown() override { strUtil::setTextFormat(std::nullopt); }

    static const QString& longText()
    {
        // Nine characters times eight make 72, enough to need several lines at a width of 200 and
        // to pass that width when unwrapped.
        static const QString text = QString("日程安排与会议记录").repeated(8);
        return text;
    }
};

TEST_F(CreateTextTest, AWidthWrapsTheTextAndTheHeightFollows)
{
    const auto wrapped = strUtil::createText(false, 200);
    EXPECT_TRUE(wrapped->wordWrap());
    EXPECT_EQ(wrapped->autoSize(), platform::AutoSize::Left);
    EXPECT_FALSE(wrapped->selectable());
    EXPECT_EQ(wrapped->text(), "");
    EXPECT_EQ(wrapped->parent(), nullptr);
    wrapped->setText("会议");
    const double oneLine = wrapped->height();
    wrapped->setText(longText());
    EXPECT_EQ(wrapped->width(), 200);
    EXPECT_GT(wrapped->numLines(), 1);
    EXPECT_GT(wrapped->height(), oneLine);

    // Without a width nothing wraps: the text stays on one line, and the field grows and shrinks
    // with it.
    const auto sized = strUtil::createText();
    EXPECT_FALSE(sized->wordWrap());
    sized->setText(longText());
    EXPECT_EQ(sized->numLines(), 1);
    EXPECT_GT(sized->width(), 200);
    const double wide = sized->width();
    sized->setText("会议");
    EXPECT_LT(sized->width(), wide);
}

TEST_F(CreateTextTest, TheSharedFormatIsEveryNewFieldsDefault)
{
    EXPECT_EQ(strUtil::createText()->defaultTextFormat(), platform::TextFormat::defaults());

    platform::TextFormat format;
    format.size = 22;
    format.color = 0x417A6B;
    strUtil::setTextFormat(format);
    const auto field = strUtil::createText(true, 120);
    // format sets only size and color, so everything it leaves open has to come from the defaults.
    EXPECT_EQ(field->defaultTextFormat(), platform::TextFormat::defaults().merged(format));
    field->setText("会议");
    EXPECT_EQ(field->getTextFormat().size, 22);
}

TEST_F(CreateTextTest, RemoveAllLetsPressesThroughToWhatHoldsTheField)
{
    platform::HeadlessStage stage;
    for (const bool removeAll : {false, true}) {
        SCOPED_TRACE(removeAll ? "removeAll" : "plain");
        const auto button = stage.stage().addChild(platform::make<platform::Container>());
        const auto label = button->addChild(strUtil::createText(removeAll, 100));
        label->setText("确定");
        platform::EventDispatcher* target = nullptr;
        // The listener on the button hears the press in both rounds, either bubbling up from the
        // label or sent to the button directly. Only target() tells the two apart.
        const platform::Connection connection =
            button->on(platform::Event::MOUSE_DOWN, [&](platform::Event& e) { target = e.target(); });
        stage.press(5, 5);
        stage.release(5, 5);
        EXPECT_EQ(target, removeAll ? static_cast<platform::EventDispatcher*>(button.get())
                                    : static_cast<platform::EventDispatcher*>(label.get()));
        // The button has to go before the next round, or two of them would lie under the point (5,
        // 5).
        stage.stage().removeChild(*button);
    }
}

TEST(strUtilTest, DatesParseFromTheirTextOverTheCurrentTime)
{
    // Month 2 is March. Fields that the text leaves out are taken from this moment, and so are the
    // 678 milliseconds.
    const Date now(2031, 2, 31, 13, 14, 15, 678);
    const FixedNow fixed(now);
    struct Case
    {
        QString text;
        int monthAdd;
        Date expected;
    };
    // monthAdd is added to the number read: -1 turns a calendar month into a zero-based one, while
    // 0 keeps the 5 of "2030-5" as June. A time of four parts sets hour and minute but leaves the
    // second at 15.
    const std::vector<Case> cases = {
        {"2030-1-31", -1, Date(2030, 0, 31, 13, 14, 15, 678)},
        // Today is the 31st: a shorter month must not carry over.
        {"2030-2-28", -1, Date(2030, 1, 28, 13, 14, 15, 678)},
        {"2030-02-09 07:05:03", -1, Date(2030, 1, 9, 7, 5, 3, 678)},
        {"2030-5", 0, Date(2030, 5, 31, 13, 14, 15, 678)},
        {"10:20", 0, Date(2031, 2, 31, 10, 20, 15, 678)},
        {"2030-1-2 10:20:30:40", -1, Date(2030, 0, 2, 10, 20, 15, 678)},
        {"tomorrow", 0, now},
    };
    for (const Case& c : cases) {
        const std::optional<Date> parsed = strUtil::strToDate(c.text, c.monthAdd);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->toString(), c.expected.toString()) << c.text.toStdString();
        EXPECT_EQ(parsed->time(), c.expected.time()) << c.text.toStdString();
    }
    // Broken numbers give a date that is present but invalid, while a null text gives no date at
    // all, so callers have two outcomes to check.
    EXPECT_FALSE(strUtil::strToDate("2030-x-1")->isValid());
    EXPECT_FALSE(strUtil::strToDate("ab:10")->isValid());
    EXPECT_FALSE(strUtil::strToDate(QString()).has_value());

    // The text drops the milliseconds and parsing takes them from the pinned time, so the round
    // trip matches only because both dates carry 678. The month offsets 1 and -1 cancel out.
    const Date written(2030, 10, 20, 21, 45, 33, 678);
    EXPECT_EQ(strUtil::strToDate(strUtil::dateToString(written, true, 1), -1)->time(), written.time());
}

TEST(strUtilTest, TextRulesOfTheSmallHelpers)
{
    // The ampersand of an existing entity is escaped as well, so running a text through twice
    // changes it twice.
    EXPECT_EQ(strUtil::replyXmlStr("&a<b>\"c\"'d'&amp;"),
              "&amp;a&lt;b&gt;&quot;c&quot;&apos;d&apos;&amp;amp;");
    EXPECT_EQ(strUtil::replyXmlStr("<>"), "&lt;&gt;");

    // Search text and replacement are taken literally: a dot matches only a dot, and $& and $1
    // have no special meaning. An empty search text puts the replacement between the characters
    // but not at the ends.
    EXPECT_EQ(strUtil::replace("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(strUtil::replace("abc", "", "-"), "a-b-c");
    EXPECT_EQ(strUtil::replace("a$&b", "$&", "$1"), "a$1b");
    EXPECT_EQ(strUtil::remove("日程-日程", "日程"), "-");

    EXPECT_EQ(strUtil::trim(" \t\r\n\f会 议\f\n "), "会 议");
    EXPECT_EQ(strUtil::ltrim("  a  "), "a  ");
    EXPECT_EQ(strUtil::rtrim("  a  "), "  a");
    EXPECT_EQ(strUtil::trim(QString::fromUtf8("\u3000a\u3000")), QString::fromUtf8("\u3000a\u3000"));
    // Null and empty stay distinct: a null text remains null, while a text of blanks becomes empty
    // without becoming null.
    EXPECT_TRUE(strUtil::trim(QString()).isNull());
    EXPECT_FALSE(strUtil::trim("   ").isNull());

    EXPECT_TRUE(strUtil::isWhitespace("\f"));
    // Two blanks are refused, so this cannot serve as a test for blank texts of any length.
    EXPECT_FALSE(strUtil::isWhitespace("  "));
    EXPECT_FALSE(strUtil::isWhitespace("\v"));

    EXPECT_TRUE(strUtil::beginsWith("abc", ""));
    EXPECT_TRUE(strUtil::beginsWith("abc", "ab"));
    EXPECT_FALSE(strUtil::beginsWith("ab", "abc"));
    EXPECT_TRUE(strUtil::endsWith("file.qxf", ".qxf"));
    EXPECT_FALSE(strUtil::endsWith("qxf", "a.qxf"));

    EXPECT_TRUE(strUtil::strToBoolean("true"));
    EXPECT_FALSE(strUtil::strToBoolean("True"));
    EXPECT_TRUE(strUtil::equalsIgnoreCase("QxFile", "qXfILE"));
}

TEST(strUtilTest, Utf8PackingTurnsUnitsIntoByteValuesAndBack)
{
    // Builds a text from unit values, because bytes above 0x7F in a plain literal would be decoded
    // as UTF-8 instead of being kept one by one.
    const auto units = [](std::initializer_list<char16_t> list) {
        QString s;
        for (const char16_t u : list)
            s += QChar(u);
        return s;
    };
    struct Case
    {
        QString text;
        QString packed;
    };
    // Each byte becomes one unit of the packed text. The emoji is the surrogate pair D83D DE00,
    // and each half is packed alone into three bytes, D83D giving ED A0 BD, where standard UTF-8
    // would use four bytes for the whole. A zero unit becomes C0 80, so the packed form holds no
    // zero.
    const std::vector<Case> cases = {
        {"Az", "Az"},
        {"中", units({0xE4, 0xB8, 0xAD})},
        {units({0xE9}), units({0xC3, 0xA9})},
        {units({0x0000}), units({0xC0, 0x80})},
        {QString::fromUtf8("😀"), units({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strUtil::utf16to8(c.text), c.packed) << c.text.toStdString();
        EXPECT_EQ(strUtil::utf8to16(c.packed), c.text) << c.text.toStdString();
    }
    // Units that cannot begin a sequence of one to three bytes are skipped: 中 lies above the byte
    // range, 80 and BF are continuation bytes, and F0 would open a sequence of four.
    EXPECT_EQ(strUtil::utf8to16("a中b"), "ab");
    EXPECT_EQ(strUtil::utf8to16(units({'a', 0x80, 0xBF, 0xF0, 'b'})), "ab");
}

TEST(strUtilTest, ValidatorsJudgeTheTrimmedText)
{
    using Check = bool (*)(const QString&);
    struct Case
    {
        const char* name;
        Check check;
        QString text;
        bool result;
    };
    const Check isEmail = &strUtil::isEmail;
    const Check isNumber = &strUtil::isNumber;
    const Check isDouble = &strUtil::isDouble;
    const Check isInteger = &strUtil::isInteger;
    const Check isEnglish = &strUtil::isEnglish;
    const Check isChinese = &strUtil::isChinese;
    const Check isDoubleChar = &strUtil::isDoubleChar;
    const Check hasChineseChar = &strUtil::hasChineseChar;
    const Check isURL = &strUtil::isURL;
    // The second parameter, although it has a default, keeps hasAccountChar from matching the
    // pointer type. A lambda without captures converts to it.
    const Check hasAccountChar = [](const QString& text) { return strUtil::hasAccountChar(text); };
    const std::vector<Case> cases = {
        {"isEmail", isEmail, " user.name-1@mail.example.com ", true},
        {"isEmail", isEmail, "x: a@b.cn!", true},
        {"isEmail", isEmail, "a@b", false},
        {"isEmail", isEmail, "   ", false},
        {"isEmail", isEmail, QString(), false},
        {"isNumber", isNumber, " 0x1F ", true},
        {"isNumber", isNumber, "-1.5e3", true},
        {"isNumber", isNumber, "", true},
        {"isNumber", isNumber, "12px", false},
        {"isNumber", isNumber, QString(), false},
        {"isDouble", isDouble, " +3.25 ", true},
        {"isDouble", isDouble, "3.", false},
        {"isDouble", isDouble, "3.2\n4", false},
        {"isInteger", isInteger, "-42", true},
        {"isInteger", isInteger, "4.0", false},
        {"isEnglish", isEnglish, "Calendar", true},
        {"isEnglish", isEnglish, "Cal endar", false},
        {"isEnglish", isEnglish, "", false},
        {"isChinese", isChinese, "日程", true},
        {"isChinese", isChinese, "日程a", false},
        {"isChinese", isChinese, QString::fromUtf8("Ωα"), true},
        {"isDoubleChar", isDoubleChar, QString::fromUtf8("日ā"), true},
        {"isDoubleChar", isDoubleChar, QString::fromUtf8("é"), false},
        {"hasChineseChar", hasChineseChar, "note 日", true},
        {"hasChineseChar", hasChineseChar, "note", false},
        {"hasAccountChar", hasAccountChar, "a_b-1", true},
        {"hasAccountChar", hasAccountChar, "_ab", false},
        {"hasAccountChar", hasAccountChar, QString(16, u'a'), true},
        {"hasAccountChar", hasAccountChar, QString(17, u'a'), false},
        {"isURL", isURL, "HTTP://Example.com/a?b=1", true},
        {"isURL", isURL, "http://example.com/<x>", false},
        {"isURL", isURL, "https://example.com", false},
        {"isURL", isURL, "http://localhost", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(c.text), c.result) << c.name << " " << c.text.toStdString();
    // With 10 the longest accepted name has 11 characters, one more than the argument. With 5 a
    // name of 16 still passes, the same length that is accepted when the argument is omitted.
    EXPECT_TRUE(strUtil::hasAccountChar(QString(11, u'a'), 10));
    EXPECT_FALSE(strUtil::hasAccountChar(QString(12, u'a'), 10));
    EXPECT_TRUE(strUtil::hasAccountChar(QString(16, u'a'), 5));
}

TEST(strUtilTest, OmittedTextIsTheLongestPrefixThatFitsWithItsTail)
{
    platform::TextFormat format;
    format.size = 20;
    const auto ruler = platform::make<platform::TextField>();
    ruler->setDefaultTextFormat(format);
    // Measures with the same format that is handed to getOmitText, so the expectations follow the
    // font in use instead of fixed pixel numbers.
    const auto widthOf = [&](const QString& text) {
        ruler->setText(text);
        return ruler->textWidth();
    };
    const QString text = "日程安排与会议记录";

    // A text exactly as wide as the limit fits and gets no tail.
    EXPECT_EQ(strUtil::getOmitText(text, format, widthOf(text), "..."), text);
    for (const double width : {widthOf("日程安排..."), widthOf("日程安排...") + 1, widthOf("日...")}) {
        const QString omitted = strUtil::getOmitText(text, format, width, "...");
        ASSERT_TRUE(omitted.endsWith("...")) << omitted.toStdString();
        const qsizetype kept = omitted.size() - 3;
        EXPECT_LE(widthOf(omitted), width) << omitted.toStdString();
        // One more character in front of the tail must be too wide. Together with the check above,
        // this proves that the kept prefix is the longest possible.
        EXPECT_GT(widthOf(text.left(kept + 1) + "..."), width) << omitted.toStdString();
    }
    // When not even the tail fits, it is still returned, alone and wider than the limit.
    EXPECT_EQ(strUtil::getOmitText(text, format, 1, "..."), "...");

    // An earlier call's format does not stay behind in the shared field.
    platform::TextFormat big;
    big.size = 40;
    big.bold = true;
    strUtil::getOmitText(text, big, 50);
    // This width is measured at size 20. Were the field still bold at size 40, the text would be
    // too wide and come back shortened.
    EXPECT_EQ(strUtil::getOmitText(text, format, widthOf(text), "..."), text);
}

TEST(strUtilTest, PatternReplacementWorksThroughTheCollectedMatchesInOrder)
{
    const auto bracket = [](const QString& m) { return "[" + m + "]"; };
    EXPECT_EQ(strUtil::replaceEx("a1b22c333", QRegularExpression("\\d+"), bracket, strUtil::Matches::All),
              "a[1]b[22]c[333]");
    // Without Matches::All the list holds the first match followed by its groups: "key=val",
    // "key", "val". Each is replaced in the text already changed, which gives [key=val], then
    // [[key]=val], then [[key]=[val]]. The second pair, k=v, is left alone.
    EXPECT_EQ(strUtil::replaceEx("key=val; k=v", QRegularExpression("(\\w+)=(\\w+)"), bracket),
              "[[key]=[val]]; k=v");
    EXPECT_EQ(strUtil::replaceEx("none", QRegularExpression("\\d"), bracket), "none");
}

} // namespace
