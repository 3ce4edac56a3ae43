// The file of kept sign-ins as the back-end finds it at its start: a file it cannot read (or a
// directory in its place) is said so on the back-end's log and set aside, whole, before a
// sign-in writes it anew; the entries that came whole before what cannot be read are kept.
#include "backend/state/backend_state.h"
#include "backend/state/kept_sign_ins.h"
#include "backend/state/sample_data.h"
#include "support/table_cases.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace keptsigninstest {

const QByteArray demoDigest = QByteArray(32, '\x5a');

QByteArray wholeFile()
{
    return "{\n    \"" + QByteArray(sample::demoEmail) + "\": \"" + demoDigest.toHex() + "\"\n}\n";
}

// The demo account's entry, then another's.
QByteArray twoEntries()
{
    return "{\n    \"" + QByteArray(sample::demoEmail) + "\": \"" + demoDigest.toHex() + "\",\n    \""
           + QByteArray(sample::secondEmail) + "\": \"" + QByteArray(32, '\x01').toHex() + "\"\n}\n";
}

// What the standard error receives while it lives.
class CapturedErrors
{
public:
    CapturedErrors() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CapturedErrors() { std::cerr.rdbuf(previous_); }
    CapturedErrors(const CapturedErrors &) = delete;
    CapturedErrors &operator=(const CapturedErrors &) = delete;
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf *previous_;
};

struct FileCase
{
    const char *name;
    QByteArray content;
    bool readable;
    bool demoSignedIn;       // the demo account's sign-in is given back
    bool directory = false;  // a directory stands in the file's place (`content` unused)
};

class KeptSignInsFileTest : public testing::TestWithParam<FileCase>
{};

TEST_P(KeptSignInsFileTest, AFileThatCannotBeReadIsSaidAndSetAside)
{
    const FileCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign-ins.json"));
    if (c.directory) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sign-ins.json")));
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
    }
    BackendState state = backend::initialState(true, 1);
    KeptSignIns kept(path);
    std::string log;
    {
        const CapturedErrors errors;
        kept.restoreInto(state);
        log = errors.text();
    }
    const BackendAccount *demo = state.findByEmail(QString::fromLatin1(sample::demoEmail));
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->tokenHash == demoDigest, c.demoSignedIn);

    const QStringList aside = QDir(dir.path())
                                  .entryList({QStringLiteral("sign-ins.json.bad-*")},
                                             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    if (c.readable) {
        EXPECT_TRUE(log.empty()) << log;
        EXPECT_TRUE(aside.isEmpty()) << aside.join(u' ').toStdString();
        EXPECT_TRUE(QFile::exists(path));
        return;
    }
    EXPECT_NE(log.find("kavro_backend: the kept sign-ins in " + path.toStdString() + " cannot be read"),
              std::string::npos)
        << log;
    ASSERT_EQ(aside.size(), 1);
    EXPECT_NE(log.find(aside.front().toStdString()), std::string::npos) << log;
    if (c.directory) {
        EXPECT_TRUE(QFileInfo(dir.filePath(aside.front())).isDir());
    } else {
        QFile bad(dir.filePath(aside.front()));
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        EXPECT_EQ(bad.readAll(), c.content);
    }
    // The next save writes the file anew and leaves the bad one as it is.
    kept.save(state);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(dir.filePath(aside.front())));
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptSignInsFileTest,
    testing::Values(FileCase{"Whole", wholeFile(), true, true}, FileCase{"Empty", QByteArray(), false, false},
                    FileCase{"CutShort", wholeFile().left(wholeFile().size() / 2), false, false},
                    FileCase{"NotJson", QByteArray("\x00\x01garbage\xFF", 11), false, false},
                    FileCase{"NotAnObject", QByteArray("[\"" + demoDigest.toHex() + "\"]"), false, false},
                    FileCase{"OneValueNoDigest",
                             "{\"" + QByteArray(sample::demoEmail) + "\": \"" + demoDigest.toHex() + "\", \""
                                 + QByteArray(sample::secondEmail) + "\": \"zz\"}",
                             false, true},
                    FileCase{"CutAfterAWholeEntry", twoEntries().left(twoEntries().indexOf(',') + 12), false, true},
                    FileCase{"CutRightAfterAWholeEntry", twoEntries().left(twoEntries().indexOf(',')), false, true},
                    FileCase{"BytesAfterTheWholeFile", wholeFile() + QByteArray("\x00\x00garbage}", 10), false, true},
                    FileCase{"AWholeObjectThenAnother", wholeFile() + wholeFile(), false, true},
                    FileCase{"CutInAnEntryHoldingAnObject",
                             twoEntries().left(twoEntries().indexOf(',') + 1) + "\"x\": {\"a\": \"b\", \"c\": [\"d\"",
                             false, true},
                    FileCase{"CutInAValueWithAnEscapedQuote",
                             twoEntries().left(twoEntries().indexOf(',') + 1) + "\"x\": \"a\\\", \\\"b\\\"}", false,
                             true},
                    FileCase{"CutInTheFirstEntry", wholeFile().left(wholeFile().indexOf(':') + 10), false, false},
                    FileCase{"ADirectoryInItsPlace", QByteArray(), false, false, true}),
    testsupport::CaseName());

// About 80 KB of the entries of other addresses after the demo account's: whole, or damaged
// right after the demo account's entry by a value that opens and never closes, so that the
// reading fails only at the end of the file.
QByteArray largeFile(bool damaged)
{
    constexpr qsizetype size = 80 * 1024;
    QByteArray text = "{\n    \"" + QByteArray(sample::demoEmail) + "\": \"" + demoDigest.toHex() + "\"";
    if (damaged) {
        text += ",\n    \"pad\": [";
        while (text.size() < size)
            text += "\"a\", ";
        return text;
    }
    for (int i = 0; text.size() < size; ++i)
        text += ",\n    \"user" + QByteArray::number(i) + "@kavro.test\": \"" + QByteArray(32, char(i)).toHex() + "\"";
    return text + "\n}\n";
}

// How long the start takes to read the sign-ins kept in a file of that content, the best of
// `runs` (each on the file written anew); whether the demo account got its sign-in back.
qint64 restoreNanoseconds(const QByteArray &content, int runs, bool &demoSignedIn)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sign-ins.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return -1;
        file.close();
        BackendState state = backend::initialState(true, 1);
        KeptSignIns kept(path);
        const CapturedErrors errors;
        QElapsedTimer timer;
        timer.start();
        kept.restoreInto(state);
        best = std::min(best, timer.nsecsElapsed());
        demoSignedIn = state.findByEmail(QString::fromLatin1(sample::demoEmail))->tokenHash == demoDigest;
    }
    return best;
}

// A file that reads a long way before it fails is read once, not once for each place where an
// entry might end: reading it takes about what reading a whole file of its size takes.
TEST(KeptSignInsStart, AFileDamagedEarlyTakesAboutWhatAWholeOneTakes)
{
    bool demoSignedIn = false;
    const qint64 whole = restoreNanoseconds(largeFile(false), 5, demoSignedIn);
    ASSERT_GT(whole, 0);
    ASSERT_TRUE(demoSignedIn);
    // Generous, for a busy machine: read once more at each place, it takes thousands of times as long.
    constexpr qint64 bound = 40;
    qint64 damaged = 0;
    for (int attempt = 0; attempt < 3 && (damaged == 0 || damaged > bound * whole); ++attempt) {
        demoSignedIn = false;
        damaged = restoreNanoseconds(largeFile(true), 1, demoSignedIn);
        EXPECT_TRUE(demoSignedIn) << "the entry before the damage is kept";
    }
    EXPECT_LE(damaged, bound * whole) << "damaged: " << damaged / 1000 << " us, whole: " << whole / 1000 << " us";
}

}  // namespace keptsigninstest
