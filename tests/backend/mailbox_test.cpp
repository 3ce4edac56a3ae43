// Codes "sent" by e-mail land as files in the mail folder of a standalone server.
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using backendtest::RawClient;

TEST(Mailbox, WritesOneOwnerOnlyFilePerMailInsideTheFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath("mail");
    LocalBackend::Options options = testsupport::backendOptions();
    options.mailDir = folder;
    LocalBackend backend(options);
    // The address climbs out of the folder with "../", so its mail must still land inside it, as
    // the loop below checks.
    backend.addAccount("../../evasion@kavro.test", "mot-de-passe-1", "Omar", "Kaci");
    backend.start();
    RawClient client(backend.port());
    ASSERT_EQ(client.signInCall("/resetpassword/demo%40kavro.test/sendemail").status, 200);
    // The address goes percent-encoded in the path, "%2F" for each '/' and "%40" for '@'.
    ASSERT_EQ(client.signInCall("/resetpassword/..%2F..%2Fevasion%40kavro.test/sendemail").status, 200);

    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    // 0x0077 covers Qt's group and other permission bits: the folder must grant them none.
    EXPECT_EQ(QFile::permissions(folder) & 0x0077, 0);
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        // Only the owner's read and write bits may be set, with no execute bit.
        EXPECT_EQ(file.permissions()
                      & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                          | QFileDevice::WriteUser),
                  0);
        EXPECT_EQ(file.absolutePath(), QDir(folder).absolutePath());
    }
    // Files are sorted by name, and the first is taken to be the demo account's mail.
    QFile first(files[0].absoluteFilePath());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(first.readAll());
    EXPECT_TRUE(text.contains("Bonjour Amina"));
    EXPECT_TRUE(text.contains(*backend.lastCodeFor(sample::demoEmail)));
    // Nothing escapes to the temporary root beside the folder.
    EXPECT_TRUE(QDir(root.path()).entryList(QDir::Files).isEmpty());
}
