/*
 * Keeps the last code sent to each address, keyed by the lower-cased address so lookups ignore
 * case, and, when a folder was given, also writes each message there as a text file. send,
 * lastCodeFor and clear share one mutex, and writeFile runs under send's lock, so the counter used
 * in file names only changes under it. clear forgets the codes but leaves the files and the
 * counter.
 */
#include "backend/mail/mailbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace backend {
namespace {

// The folder also gets ExeOwner when created, so its owner can enter it.
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The address made safe for a file name: nothing in it can leave the mail folder.
QString fileSafe(const QString &email)
{
    QString out;
    for (const QChar c : email) {
        const bool keep = (c.isLetterOrNumber() && c.unicode() < 128) || c == u'@' || c == u'.' || c == u'-'
                          || c == u'_' || c == u'+';
        out.append(keep ? c : QChar(u'_'));
    }
    return out.left(80);
}

QString messageText(const CodeMail &mail)
{
    // Any purpose other than passwordReset gets the confirmation text.
    const bool reset = mail.purpose == CodePurpose::passwordReset;
    const QString subject = reset ? QStringLiteral("Kavro - Réinitialisation de votre mot de passe")
                                  : QStringLiteral("Kavro - Confirmation de votre adresse e-mail");
    const QString what = reset ? QStringLiteral("Voici votre code de réinitialisation : %1\n\n"
                                                "Saisissez-le dans Kavro pour choisir un nouveau mot de passe. "
                                                "Si vous n'avez rien demandé, ignorez ce message.\n")
                               : QStringLiteral("Voici votre code de confirmation : %1\n\n"
                                                "Saisissez-le dans Kavro pour activer votre compte.\n");
    return QStringLiteral("À : %1\nObjet : %2\n\nBonjour %3,\n\n").arg(mail.recipient, subject, mail.firstName)
           + what.arg(mail.code) + QStringLiteral("Ce code est valable 15 minutes.\n\nL'équipe Kavro\n");
}

}  // namespace

Mailbox::Mailbox(QString folder) : folder_(std::move(folder)) {}

QString Mailbox::send(const CodeMail &mail)
{
    std::lock_guard lock(mutex_);
    // Recorded before any file is written, so a failed write still leaves the code for
    // lastCodeFor.
    lastCodes_[mail.recipient.toLower()] = mail.code;
    return folder_.isEmpty() ? QString() : writeFile(mail);
}

std::optional<QString> Mailbox::lastCodeFor(const QString &email) const
{
    std::lock_guard lock(mutex_);
    const auto it = lastCodes_.find(email.toLower());
    return it == lastCodes_.end() ? std::nullopt : std::optional(it->second);
}

void Mailbox::clear()
{
    std::lock_guard lock(mutex_);
    lastCodes_.clear();
}

QString Mailbox::writeFile(const CodeMail &mail)
{
    // A folder that cannot be made gives an empty path, the same answer as having no folder.
    if (!QDir().mkpath(folder_))
        return {};
    QFile::setPermissions(folder_, ownerOnly | QFileDevice::ExeOwner);
    // UTC time to the second, the counter padded to four digits (7 gives "0007"), then the
    // address: two mails in one second still get distinct names.
    const QString name = QStringLiteral("%1-%2-%3.txt")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                             .arg(++written_, 4, 10, QLatin1Char('0'))
                             .arg(fileSafe(mail.recipient));
    const QString path = QDir(folder_).filePath(name);
    // QSaveFile writes aside and renames on commit, so a half-written message never appears under
    // its name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(messageText(mail).toUtf8()) < 0 || !file.commit())
        return {};
    QFile::setPermissions(path, ownerOnly);
    return path;
}

}  // namespace backend
