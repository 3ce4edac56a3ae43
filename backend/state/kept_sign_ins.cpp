#include "backend/state/kept_sign_ins.h"

#include "backend/state/backend_state.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <iostream>

void KeptSignIns::restoreInto(BackendState &state)
{
    if (path_.isEmpty())
        return;
    kept_.clear();
    for (const BackendAccount &account : state.accounts)
        kept_.insert(account.id, account.email);
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return;  // none kept yet
    const QJsonObject digests = QJsonDocument::fromJson(file.readAll()).object();
    for (BackendAccount &account : state.accounts) {
        const QByteArray digest = QByteArray::fromHex(digests.value(account.email).toString().toLatin1());
        if (digest.size() == backend::tokenHashBytes)
            account.tokenHash = digest;
    }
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
