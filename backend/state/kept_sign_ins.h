#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

class BackendState;

// The live sign-ins of the accounts the back-end starts with (its sample accounts), kept across
// its runs in a file, so that a device signed in before a restart is still signed in after it. A
// new sign-in replaces the one kept, as it replaces the live one. An account made during a run is
// not kept: it is gone at the next run, and so is its sign-in.
//
// The file holds no token: each token's SHA-256 (see BackendAccount::tokenHash), by e-mail
// address, as JSON {"<address>": "<hex digest>"}, written whole (a temporary file renamed over it)
// and readable by its owner alone.
class KeptSignIns
{
public:
    // `path` empty: nothing is kept.
    explicit KeptSignIns(QString path) : path_(std::move(path)) {}

    // Gives the start state's accounts the sign-ins kept for them, and keeps theirs from now on.
    // A file that is not what save() writes (empty, cut short, not JSON, followed by other
    // bytes, a value that is no digest), or a directory in its place, is said so on the standard
    // error and renamed beside itself ("<name>.bad-<UTC time>"), for whoever wants to look at
    // it: the entries it holds whole, up to where it cannot be read, are still given back, the
    // others are lost.
    void restoreInto(BackendState &state);
    // Writes the live sign-ins of the kept accounts of `state` (called under the state's lock).
    // A file that cannot be written is reported on the standard error; the state is not changed.
    void save(const BackendState &state) const;

private:
    void setAside(const QString &fault) const;

    QString path_;
    QMap<QString, QString> kept_;  // account id -> its e-mail address, as at the start
};
