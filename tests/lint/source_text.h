#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

// The lint tests read the checkout's sources as text. KAVRO_SOURCE_DIR is the checkout's root.
namespace lint {

inline QString checkout()
{
    return QStringLiteral(KAVRO_SOURCE_DIR);
}

// Every file below `under` (a folder of the checkout, such as "src/core") whose name matches
// one of `patterns`, as absolute paths in a stable order.
inline QStringList sourceFiles(const QString &under, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(checkout() + u'/' + under, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// A file's lines, or nothing when it cannot be read.
inline std::optional<QStringList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// A path as a failure message shows it: relative to the checkout.
inline QString shown(const QString &path)
{
    return QDir(checkout()).relativeFilePath(path);
}

}  // namespace lint
