/*
 * Sends log files to a fake HTTP server that answers every POST to "/log", and checks the body
 * that arrives. The tests write log.txt and its backup log.txtb into a temporary folder, call
 * upload() on a manager installed with that folder and URL, then poll the server, because the post
 * ends after the call has returned.
 */
#include "logSystem/LogUploader.h"

#include "logSystem/LogManager.h"
#include "platform/core/Trace.h"
#include "platform/io/Folders.h"
#include "support/FakeServer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using logSystem::LogManager;

namespace {

class LogUploaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.on("POST", "/log", [](const FakeRequest&) { return FakeReply{200, "ok"}; });
        manager.install(documents.path(), server.url("log"));
    }

    TempFolder documents;
    FakeServer server;
    // Declared last, so it is destroyed first, while the folder and the server still exist.
    LogManager manager;
};

TEST_F(LogUploaderTest, TheLogGoesFirstAndItsBackupAfterInOneBody)
{
    documents.write("log.txt", "current\r\n\r\n");
    documents.write("log.txtb", "older\r\n\r\n");
    // The caller need not keep the uploader: it lives until its post has ended.
    manager.upload();
    ASSERT_TRUE(waitFor([&] { return !server.requests().empty(); }));
    EXPECT_EQ(server.requests().front().body, QByteArray("current\r\n\r\nolder\r\n\r\n"));
}

TEST_F(LogUploaderTest, WithoutABackupTheLogGoesAlone)
{
    documents.write("log.txt", "current");
    const auto uploader = manager.upload();
    ASSERT_TRUE(waitFor([&] { return !server.requests().empty(); }));
    EXPECT_EQ(server.requests().front().body, QByteArray("current"));
    EXPECT_EQ(uploader->upUrl, server.url("log"));
}

TEST_F(LogUploaderTest, WithoutALogNothingIsSent)
{
    documents.write("log.txtb", "older");
    {
        // The capture ends with this block, so the later upload's traces stay out of the
        // comparison.
        platform::TraceCapture traces;
        manager.upload();
        EXPECT_EQ(traces.lines(), QStringList{"无可上传文件。"});
    }
    // A later upload is the only one that arrives.
    documents.write("log.txt", "current");
    manager.upload();
    ASSERT_TRUE(waitFor([&] { return !server.requests().empty(); }));
    EXPECT_EQ(server.requests().size(), 1u);
    // The backup from the start is still there, and the two texts are joined with nothing between
    // them.
    EXPECT_EQ(server.requests().front().body, QByteArray("currentolder"));
}

} // namespace
