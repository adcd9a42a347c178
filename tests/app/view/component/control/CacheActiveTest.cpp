/*
 * Checks that the app's small state record outlives the process. A test changes one CacheActive,
 * drops the app's state with restart() or resetApp(), and compares what a second record reads, so
 * the values come from storage and not from the first object. The update description is also
 * followed in memory, where the parsed document is shared until it is set again.
 */
#include "app/view/component/control/CacheActive.h"

#include "_public/_control/CacheFixture.h"

#include <gtest/gtest.h>

using app::CacheActive;

namespace {

class CacheActiveTest : public CacheFixture
{
protected:
    // A new process: the store read again from disk and a fresh record.
    static CacheActive restart()
    {
        // The reset has to come before the new record is made and read, or the read could be
        // answered from the last run's memory.
        resetApp();
        CacheActive record;
        record.readCache();
        return record;
    }
};

TEST_F(CacheActiveTest, TheFirstRunReadsAnEmptyRecord)
{
    CacheActive record;
    EXPECT_TRUE(record.readCache().isObject());
    EXPECT_EQ(record.currentMode(), QString());
    EXPECT_EQ(record.currentFile(), QString());
    EXPECT_EQ(record.synDate(), QString());
    // An unset description is a null pointer, while the unset texts above compare equal to an
    // empty string.
    EXPECT_EQ(record.upFile(), nullptr);
}

TEST_F(CacheActiveTest, EachSetterReachesStorageAtOnce)
{
    struct Case
    {
        const char* field;
        void (CacheActive::*set)(const QString&);
        QString (CacheActive::*get)();
        QString value;
    };
    const std::vector<Case> cases = {
        {"currentMode", &CacheActive::setCurrentMode, &CacheActive::currentMode, "list"},
        {"currentFile", &CacheActive::setCurrentFile, &CacheActive::currentFile, "新建日程.qxf"},
        {"synDate", &CacheActive::setSynDate, &CacheActive::synDate, "2014-2-3 9点"},
    };
    for (const Case& c : cases) {
        CacheActive record;
        record.readCache();
        (record.*c.set)(c.value);
        CacheActive again = restart();
        EXPECT_EQ((again.*c.get)(), c.value) << c.field;
    }
}

TEST_F(CacheActiveTest, TheWholeRecordIsSavedWithEachChange)
{
    CacheActive record;
    record.readCache();
    record.setCurrentMode("four");
    // Nothing here asks for a save; the setter on the next line has to carry this field to disk
    // with its own.
    record.data().set("note", "direct");
    record.setCurrentFile("a.qxf");

    CacheActive again = restart();
    EXPECT_EQ(again.currentMode(), "four");
    EXPECT_EQ(again.currentFile(), "a.qxf");
    EXPECT_EQ(again.data().get("note").toString(), "direct");
}

TEST_F(CacheActiveTest, ASetterBeforeTheFirstReadKeepsTheStoredFields)
{
    {
        CacheActive record;
        record.readCache();
        record.setCurrentFile("a.qxf");
    }
    // Unlike restart(), this leaves the new record unread, so the setter must load the stored
    // fields before it saves, or the file name would be lost.
    resetApp();
    CacheActive record;
    record.setCurrentMode("list");
    CacheActive again = restart();
    EXPECT_EQ(again.currentFile(), "a.qxf");
    EXPECT_EQ(again.currentMode(), "list");
}

TEST_F(CacheActiveTest, TheUpdateDescriptionIsParsedOnceAndStoredAsText)
{
    CacheActive record;
    record.readCache();
    pugi::xml_document description;
    description.load_string("<xml><version>v1.2</version><url>http://example.org/a.apk</url></xml>");
    record.setUpFile(description);
    EXPECT_EQ(record.data().get("upFile").toString(),
              "<xml><version>v1.2</version><url>http://example.org/a.apk</url></xml>");

    CacheActive again = restart();
    const std::shared_ptr<pugi::xml_document> read = again.upFile();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->child("xml").child_value("version"), "v1.2");
    // Changes to the kept copy stay in memory until it is set again.
    read->child("xml").child("version").text().set("v9");
    // The same pointer means no second parse, so "v9" shows here while a restart still reads
    // "v1.2".
    EXPECT_EQ(again.upFile(), read);
    EXPECT_EQ(restart().upFile()->child("xml").child_value("version"), std::string("v1.2"));

    again.setUpFile(read->child("xml"));
    EXPECT_EQ(restart().upFile()->child("xml").child_value("version"), std::string("v9"));
}

TEST_F(CacheActiveTest, AnEmptyDescriptionEndsTheFirstRun)
{
    CacheActive record;
    record.readCache();
    pugi::xml_document empty;
    // A root without children still counts as a description, so the result is not null as on a
    // first run.
    empty.append_child("xml");
    record.setUpFile(empty.document_element());
    ASSERT_NE(restart().upFile(), nullptr);
}

} // namespace
