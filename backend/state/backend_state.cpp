/*
 * Finds, signs in, adds and removes the back-end's accounts, held by value in a vector. signIn and
 * forgetAccount write the kept sign-ins after they change a token or drop an account, so the file
 * follows the live state; forgetAccount also tells each route module to forget the account.
 */
#include "backend/state/backend_state.h"

#include "backend/security/random.h"

#include <algorithm>
#include <stdexcept>

BackendAccount *BackendState::findByEmail(const QString &email)
{
    const auto it = std::find_if(accounts.begin(), accounts.end(), [&](const BackendAccount &a) {
        return a.email.compare(email, Qt::CaseInsensitive) == 0;
    });
    // The pointer points into the vector, so a later addition or removal can invalidate it.
    return it == accounts.end() ? nullptr : &*it;
}

BackendAccount *BackendState::findById(const QString &id)
{
    const auto it = std::find_if(accounts.begin(), accounts.end(), [&](const BackendAccount &a) { return a.id == id; });
    return it == accounts.end() ? nullptr : &*it;
}

BackendAccount *BackendState::findByToken(const QString &token)
{
    // An empty token matches no account and is never hashed.
    if (token.isEmpty())
        return nullptr;
    // Only digests are stored, so the typed token is hashed and compared digest to digest.
    const QByteArray hash = backend::tokenHash(token);
    const auto it = std::find_if(accounts.begin(), accounts.end(),
                                 [&](const BackendAccount &a) { return a.tokenHash == hash; });
    return it == accounts.end() ? nullptr : &*it;
}

QString BackendState::signIn(BackendAccount &account)
{
    const QString token = backend::newToken();
    // Overwriting the digest makes the previous token fail findByToken from now on.
    account.tokenHash = backend::tokenHash(token);
    if (keptSignIns)
        keptSignIns->save(*this);
    return token;
}

BackendAccount &BackendState::accountOf(const QString &id)
{
    BackendAccount *account = findById(id);
    if (!account)
        throw AccountGone("no account " + id.toStdString());
    return *account;
}

BackendAccount &BackendState::addAccount(BackendAccount account)
{
    // Ids start at 1001, since the counter starts at 1000 and is incremented first; they are never
    // reused after a deletion.
    account.id = QString::number(++lastAccountNumber_);
    accounts.push_back(std::move(account));
    return accounts.back();
}

void BackendState::forgetAccount(const QString &id)
{
    // A copy is needed because erase_if may destroy the string that `id` refers to before the
    // module loop uses it.
    const QString accountId = id;  // `id` may live in the account about to go
    std::erase_if(accounts, [&accountId](const BackendAccount &a) { return a.id == accountId; });
    // Only modules already created are in the map, and only those with a forget function are
    // called.
    for (auto &[type, module] : modules_) {
        if (module.forget)
            module.forget(module.data.get(), accountId);
    }
    if (keptSignIns)
        keptSignIns->save(*this);
}
