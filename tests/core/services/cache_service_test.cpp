/*
 * Tests the cache service's single JSON file inside a private temporary folder: writing, reading,
 * checking and deleting it, its UTF-8 encoding, full replacement on a shorter write, and the
 * Failure each operation throws. readFailure runs readData and returns the Failure it throws,
 * recording a test failure if nothing is thrown.
 */
#include "core/services/cache_service.h"

#include "core/models/failure.h"
#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::runTask;

class CacheServiceTest : public ::testing::Test
{
protected:
    // Path where the service is expected to keep its file inside the private folder.
    QString cacheFile() const { return m_dir.path() + QStringLiteral("/kavro_data.json"); }

    Failure readFailure()
    {
        try {
            runTask(m_cache.readData());
        } catch (const Failure &failure) {
            return failure;
        }
        ADD_FAILURE() << "readData did not fail";
        return {};
    }

    // Declared before m_cache, so the private folder is set up before the service is constructed.
    testsupport::ScopedPrivateTempDir m_dir;
    CacheService m_cache;
};

TEST_F(CacheServiceTest, WritesReadsAndDeletesTheModuleCacheFileInThePrivateFolder)
{
    // Includes a non-ASCII dash and an accented letter to check that the text survives the round
    // trip.
    const QString json = QStringLiteral("{\"modules\":[{\"name\":\"Cardiologie – é\"}]}");
    EXPECT_FALSE(runTask(m_cache.isFileExists()));

    runTask(m_cache.writeData(json));
    EXPECT_TRUE(QFile::exists(cacheFile()));
    EXPECT_TRUE(runTask(m_cache.isFileExists()));
    EXPECT_EQ(runTask(m_cache.readData()), json);

    runTask(m_cache.deleteData());
    EXPECT_FALSE(runTask(m_cache.isFileExists()));
}

TEST_F(CacheServiceTest, FileIsUtf8OnDisk)
{
    runTask(m_cache.writeData(QStringLiteral("\"é\"")));
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the UTF-8 bytes of the text, with no byte-order mark.
    EXPECT_EQ(file.readAll(), QByteArray("\"\xc3\xa9\""));
}

TEST_F(CacheServiceTest, ShorterWriteReplacesTheWholeContent)
{
    // A 500-character write followed by a two-character one must leave no tail of the first.
    runTask(m_cache.writeData(QString(500, QLatin1Char('a'))));
    runTask(m_cache.writeData(QStringLiteral("[]")));
    EXPECT_EQ(runTask(m_cache.readData()), QStringLiteral("[]"));
}

TEST_F(CacheServiceTest, ReadOfAMissingFileFailsWithFileNotFound)
{
    EXPECT_EQ(readFailure(), Failure::storage(QStringLiteral("File not found")));
}

TEST_F(CacheServiceTest, ReadOfAnUnreadableFileFailsWithFileNotFound)
{
    // A folder in place of the file cannot be read.
    ASSERT_TRUE(QDir().mkpath(cacheFile()));
    EXPECT_EQ(readFailure(), Failure::storage(QStringLiteral("File not found")));
}

TEST_F(CacheServiceTest, ReadOfAFileThatIsNotUtf8FailsWithTheStandardMessage)
{
    runTask(m_cache.writeData(QStringLiteral("x")));
    QFile file(cacheFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Overwrites the file with bytes that are not valid UTF-8 inside a JSON string.
    file.write("{\"a\":\"\xff\xfe\"}");
    file.close();
    EXPECT_EQ(readFailure(), Failure::unreadableAnswer());
}

TEST_F(CacheServiceTest, WriteAndDeleteErrorsAreTheStandardFailure)
{
    // Deleting a file that does not exist throws.
    EXPECT_THROW(runTask(m_cache.deleteData()), Failure);
    // A folder at the file's path, with a child so that it is not empty, makes the write fail with
    // the generic message.
    ASSERT_TRUE(QDir().mkpath(cacheFile() + QStringLiteral("/blocked")));
    try {
        runTask(m_cache.writeData(QStringLiteral("{}")));
        ADD_FAILURE() << "writeData did not fail";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure.message, Failures::generic);
    }
}
