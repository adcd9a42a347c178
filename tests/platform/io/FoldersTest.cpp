#include "platform/io/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using platform::Folders;

namespace {

class FoldersTest : public ::testing::Test
{
protected:
    void TearDown() override { Folders::reset(); }
};

TEST_F(FoldersTest, InstallFolderIsTheAssetsTreeBesideTheBinary)
{
    EXPECT_EQ(Folders::installFolder(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/assets"));
}

TEST_F(FoldersTest, ArgumentsMoveEachFolderInEitherSpellingAndLeaveOthersAlone)
{
    Folders::applyArguments({"brisloom", "-platform", "offscreen", "--install-dir=/opt/app/assets",
                             "--unknown", "--documents-dir", "/data/docs/", "--storage-dir",
                             "/data/private/../store"});
    EXPECT_EQ(Folders::installFolder(), "/opt/app/assets");
    EXPECT_EQ(Folders::documentsFolder(), "/data/docs");
    EXPECT_EQ(Folders::storageFolder(), "/data/store");
}

TEST_F(FoldersTest, SettersOverrideAndAnEmptyPathOrResetRestoresTheDefaults)
{
    const QString documents = Folders::documentsFolder();
    const QString storage = Folders::storageFolder();
    ASSERT_FALSE(documents.isEmpty());
    ASSERT_FALSE(storage.isEmpty());

    Folders::setDocumentsFolder("/tmp/docs");
    Folders::setStorageFolder("/tmp/store");
    EXPECT_EQ(Folders::documentsFolder(), "/tmp/docs");
    EXPECT_EQ(Folders::storageFolder(), "/tmp/store");

    Folders::setDocumentsFolder(QString());
    EXPECT_EQ(Folders::documentsFolder(), documents);
    Folders::reset();
    EXPECT_EQ(Folders::storageFolder(), storage);
}

TEST_F(FoldersTest, AnOptionWithoutItsValueChangesNothing)
{
    const QString documents = Folders::documentsFolder();
    Folders::applyArguments({"brisloom", "--documents-dir"});
    EXPECT_EQ(Folders::documentsFolder(), documents);
}

} // namespace
