#include "platform/io/Paths.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using platform::Paths;

namespace {

TEST(PathsTest, FileUrlsAndNativePathsConvertBothWays)
{
    struct Case
    {
        QString path;
        QString url;
    };
    const std::vector<Case> cases = {
        {"/tmp/notes/a.qxf", "file:///tmp/notes/a.qxf"},
        {"/tmp/my notes/中.qxf", "file:///tmp/my%20notes/%E4%B8%AD.qxf"},
        {"/sdcard/QxFile/新建日程 (1).qxf",
         "file:///sdcard/QxFile/%E6%96%B0%E5%BB%BA%E6%97%A5%E7%A8%8B%20(1).qxf"},
        {"/tmp/100%/#1.txt", "file:///tmp/100%25/%231.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::toFileUrl(c.path), c.url) << c.path.toStdString();
        EXPECT_EQ(Paths::fromFileUrl(c.url), c.path) << c.url.toStdString();
    }
}

TEST(PathsTest, OnlyFileUrlsGiveAPath)
{
    for (const QString url : {"http://example.org/a.qxf", "face/default/skin.xml", "", "mailto:a@b.c",
                              "file://server/share/a.qxf"})
        EXPECT_EQ(Paths::fromFileUrl(url), std::nullopt) << url.toStdString();
    EXPECT_EQ(Paths::fromFileUrl("file://localhost/tmp/a.qxf"), "/tmp/a.qxf");
}

TEST(PathsTest, BareNamesJoinAndAnythingElseIsRefused)
{
    struct Case
    {
        QString name;
        std::optional<QString> joined;
    };
    const std::vector<Case> cases = {
        {"a.qxf", "/docs/QxFile/a.qxf"},
        {"新建日程.qxf", "/docs/QxFile/新建日程.qxf"},
        {".hidden", "/docs/QxFile/.hidden"},
        {"a..b", "/docs/QxFile/a..b"},
        {"...", "/docs/QxFile/..."},
        {"a/b", std::nullopt},
        {"a\\b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {QString("a") + QChar(0) + "b", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Paths::joinBareName("/docs/QxFile", c.name), c.joined) << c.name.toStdString();
        EXPECT_EQ(Paths::joinBareName("/docs/QxFile/", c.name), c.joined) << c.name.toStdString();
    }
}

TEST(PathsTest, RelativePathsResolveOnlyInsideTheirFolder)
{
    struct Case
    {
        QString relative;
        std::optional<QString> resolved;
    };
    const std::vector<Case> cases = {
        {"face/default/skin.xml", "/app/assets/face/default/skin.xml"},
        {"face/../data/img/a.png", "/app/assets/data/img/a.png"},
        {"./face//x.css", "/app/assets/face/x.css"},
        {"../secret.txt", std::nullopt},
        {"face/../../secret.txt", std::nullopt},
        // Shares the folder's name as a prefix but lies beside it.
        {"../assets2/x.png", std::nullopt},
        {"face/..", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::resolveInside("/app/assets", c.relative), c.resolved) << c.relative.toStdString();
}

} // namespace
