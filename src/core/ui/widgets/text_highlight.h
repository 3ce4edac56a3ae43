#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

struct TextHighlightPiece
{
    QString text;
    bool highlighted = false;

    bool operator==(const TextHighlightPiece &other) const = default;
};

// Splits a text into plain and highlighted pieces: every case-insensitive occurrence of every
// word, left to right, without overlaps; of two words found at the same place the one listed
// first wins. An empty text, no words or any empty word give the text as one plain piece.
std::vector<TextHighlightPiece> textHighlightPieces(const QString &text, const QStringList &highlights);

// The pieces as rich text for a Text item, highlighted pieces on yellow.
class TextHighlighter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString richText(const QString &text, const QStringList &highlights) const;
};
