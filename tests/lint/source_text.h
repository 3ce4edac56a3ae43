#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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

// The QML items of a file that open on a line matching `opener` (the item's type and its
// brace) and never set a property matching `property` among their own (not their children's),
// as "file:line".
inline QStringList itemsWithout(const QString &file, const QRegularExpression &opener,
                                const QRegularExpression &property)
{
    const std::optional<QStringList> text = readLines(file);
    if (!text)
        return {file + QStringLiteral(": unreadable")};
    const QStringList &lines = *text;
    static const QRegularExpression quoted(QStringLiteral(R"("(\\.|[^"\\])*"|`[^`]*`)"));
    QStringList missing;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!opener.match(lines[i]).hasMatch())
            continue;
        int depth = 0;
        bool found = false;
        for (qsizetype j = i; j < lines.size(); ++j) {
            if (depth == 1 && property.match(lines[j]).hasMatch())
                found = true;
            QString code = lines[j];
            code.replace(quoted, QStringLiteral("\"\""));
            depth += int(code.count(u'{')) - int(code.count(u'}'));
            if (depth <= 0)
                break;
        }
        if (!found)
            missing.append(QStringLiteral("%1:%2").arg(file).arg(i + 1));
    }
    return missing;
}

// A path as a failure message shows it: relative to the checkout.
inline QString shown(const QString &path)
{
    return QDir(checkout()).relativeFilePath(path);
}

}  // namespace lint
