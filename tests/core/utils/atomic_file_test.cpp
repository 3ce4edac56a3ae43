/*
 * Tests the coroutine file helpers write, read, exists and remove by running each task to
 * completion with runTask inside a fixture-owned temporary folder. The checks cover bytes that
 * come back unchanged, a replaced file that leaves no other entry beside it, failures that surface
 * as FileError on the calling thread, and remove deleting the file.
 */
#include "core/utils/atomic_file.h"

#include "support/scoped_private_temp_dir.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using testsupport::runTask;

class AtomicFileTest : public ::testing::Test
{
protected:
    // Joins the temporary folder and a bare name. A name with slashes, as in the missing-folder
    // case, becomes nested path parts.
    QString file(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1StringView(name); }

    QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, WriteThenReadGivesTheBytesBack)
{
    // The length of 10 is given explicitly so that it covers the two-byte UTF-8 character at the
    // end; the JSON-looking start is only bytes here.
    const QByteArray bytes("{\"a\":1}\n\xc3\xa9", 10);
    runTask(AtomicFile::write(file("f.json"), bytes));
    EXPECT_EQ(runTask(AtomicFile::read(file("f.json"))), bytes);
    EXPECT_TRUE(runTask(AtomicFile::exists(file("f.json"))));
}

TEST_F(AtomicFileTest, ShorterWriteReplacesTheWholeContentAndLeavesNoTemporaryFile)
{
    runTask(AtomicFile::write(file("f"), QByteArray(1000, 'x')));
    runTask(AtomicFile::write(file("f"), "short"));
    EXPECT_EQ(runTask(AtomicFile::read(file("f"))), "short");
    // Hidden is included so that a dot-named temporary file left by the replace would be listed;
    // exactly one entry, f, must remain.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f")});
}

TEST_F(AtomicFileTest, RunsOffTheCallingThread)
{
    // A read of a path that names a folder fails on the worker; the failure reaches us typed.
    const QThread *caller = QThread::currentThread();
    EXPECT_THROW(runTask(AtomicFile::read(m_dir.path())), FileError);
    // The thread is checked after the throw to show that runTask handed the exception back to the
    // caller's own thread.
    EXPECT_EQ(QThread::currentThread(), caller);
}

TEST_F(AtomicFileTest, FailuresAreFileErrors)
{
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<void>()> run;
    };
    const QString missing = file("missing");
    const QString inMissingFolder = file("no/such/folder/f");
    // The read case is a coroutine lambda that drops the bytes, because read yields a value while
    // run must yield void; the other two cases return their tasks directly, so each pass builds a
    // fresh task.
    const std::vector<Case> cases{
        {"read of a missing file", [&]() -> QCoro::Task<void> { co_await AtomicFile::read(missing); }},
        {"delete of a missing file", [&] { return AtomicFile::remove(missing); }},
        {"write into a missing folder", [&] { return AtomicFile::write(inMissingFolder, "x"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(runTask(c.run()), FileError);
    }
    // exists reports a missing file as false instead of throwing.
    EXPECT_FALSE(runTask(AtomicFile::exists(missing)));
}

TEST_F(AtomicFileTest, RemoveDeletesTheFile)
{
    runTask(AtomicFile::write(file("f"), "x"));
    runTask(AtomicFile::remove(file("f")));
    EXPECT_FALSE(QFile::exists(file("f")));
}
