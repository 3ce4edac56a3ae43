#include "backend/state/kept_sign_ins.h"

#include "backend/state/backend_state.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace {

// A kept digest: 32 bytes written as hexadecimal digits; empty when the value is not that.
QByteArray digestOf(const QJsonValue &value)
{
    const QString text = value.toString();
    const bool hex = std::all_of(text.cbegin(), text.cend(),
                                 [](QChar c) { return c.unicode() < 128 && std::isxdigit(int(c.unicode())) != 0; });
    return hex && text.size() == 2 * backend::tokenHashBytes ? QByteArray::fromHex(text.toLatin1()) : QByteArray();
}

// The entries that came whole at the start of a file that is no whole JSON object (cut short
// after some of them, or followed by bytes of something else): the longest start of it, up to
// where the reading failed, that makes an object once closed. Empty when there is none.
//
// The bytes up to where the reading failed are a start of JSON, so one pass over them finds the
// last place where an entry ended at the object's first level (its value's closing quote, or the
// comma after its value) or where the object itself closed; only that start is read again.
QJsonObject wholeEntriesOf(const QByteArray &content, qsizetype failedAt)
{
    const char *bytes = content.constData();
    const qsizetype stop = std::min(failedAt, content.size());
    qsizetype wholeEnd = 0;  // the entries before it are whole
    bool closed = false;     // the object itself ends there
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    bool textIsValue = false;
    bool afterColon = false;  // at the first level, between a key and the end of its value
    for (qsizetype i = 0; i < stop && !closed; ++i) {
        const char c = bytes[i];
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inText = false;
                if (textIsValue)
                    wholeEnd = i + 1;
            }
            continue;
        }
        switch (c) {
        case '"':
            inText = true;
            textIsValue = depth == 1 && afterColon;
            break;
        case ':':
            afterColon = afterColon || depth == 1;
            break;
        case ',':
            if (depth == 1) {
                wholeEnd = i;
                afterColon = false;
            }
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0) {
                wholeEnd = i + 1;
                closed = true;
            }
            break;
        default:
            break;
        }
    }
    if (wholeEnd == 0)
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content.left(wholeEnd) + (closed ? "" : "}"), &error);
    return error.error == QJsonParseError::NoError && document.isObject() ? document.object() : QJsonObject();
}

}  // namespace

void KeptSignIns::restoreInto(BackendState &state)
{
    if (path_.isEmpty())
        return;
    kept_.clear();
    for (const BackendAccount &account : state.accounts)
        kept_.insert(account.id, account.email);
    if (QFileInfo(path_).isDir()) {
        setAside(QStringLiteral("it is a directory"));
        return;
    }
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;  // none kept yet
    const QByteArray content = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    QString fault;
    QJsonObject digests = document.object();
    if (error.error != QJsonParseError::NoError) {
        fault = error.errorString() + QStringLiteral(" at byte ") + QString::number(error.offset);
        digests = wholeEntriesOf(content, error.offset);
    } else if (!document.isObject()) {
        fault = QStringLiteral("not a JSON object");
    }
    for (auto it = digests.constBegin(); it != digests.constEnd() && fault.isEmpty(); ++it) {
        if (digestOf(it.value()).size() != backend::tokenHashBytes)
            fault = QStringLiteral("no digest for ") + it.key();
    }
    for (BackendAccount &account : state.accounts) {
        const QByteArray digest = digestOf(digests.value(account.email));
        if (digest.size() == backend::tokenHashBytes)
            account.tokenHash = digest;
    }
    if (!fault.isEmpty())
        setAside(fault);
}

void KeptSignIns::setAside(const QString &fault) const
{
    // Kept beside, under a name of its own, before the next sign-in writes the file anew.
    const QString aside = path_ + QStringLiteral(".bad-")
                          + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'hhmmsszzz'Z'"));
    const bool kept = QDir().rename(path_, aside);
    std::cerr << "kavro_backend: the kept sign-ins in " << path_.toStdString() << " cannot be read ("
              << fault.toStdString() << "): the sign-ins it keeps badly are lost; "
              << (kept ? "it is kept as " + aside.toStdString() : "it could not be set aside") << "\n"
              << std::flush;
}

void KeptSignIns::save(const BackendState &state) const
{
    if (path_.isEmpty())
        return;
    QJsonObject digests;
    for (const BackendAccount &account : state.accounts) {
        if (!account.tokenHash.isEmpty() && kept_.value(account.id) == account.email)
            digests.insert(account.email, QString::fromLatin1(account.tokenHash.toHex()));
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(QJsonDocument(digests).toJson()) < 0 || !file.commit())
        std::cerr << "kavro_backend: cannot keep the sign-ins in " << path_.toStdString() << ": "
                  << file.errorString().toStdString() << "\n";
}
