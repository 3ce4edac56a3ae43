#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Points the application's private folder at a fresh empty folder for the life of the object,
// so tests running in parallel never share the module cache, resume files or scratch images.
class ScopedPrivateTempDir
{
public:
    ScopedPrivateTempDir();
    ~ScopedPrivateTempDir();
    ScopedPrivateTempDir(const ScopedPrivateTempDir &) = delete;
    ScopedPrivateTempDir &operator=(const ScopedPrivateTempDir &) = delete;

    QString path() const;

private:
    QTemporaryDir m_root;
};

}  // namespace testsupport
