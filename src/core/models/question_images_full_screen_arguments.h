#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The arguments of the full-screen view of a question's images ("questionImagesFullScreen").
class QuestionImagesFullScreenArguments
{
    Q_GADGET
    QML_VALUE_TYPE(questionImagesFullScreenArguments)
    Q_PROPERTY(int initialIndex READ initialIndex CONSTANT)
    Q_PROPERTY(int questionId READ questionId CONSTANT)
    Q_PROPERTY(QStringList imageNames READ imageNames CONSTANT)

public:
    QuestionImagesFullScreenArguments() = default;
    QuestionImagesFullScreenArguments(int initialIndex, int questionId, QStringList imageNames);

    // The index of the image tapped, shown first.
    int initialIndex() const { return m_initialIndex; }
    int questionId() const { return m_questionId; }
    // The question's image names, in the order of the card's image strip.
    const QStringList &imageNames() const { return m_imageNames; }

    QVariantMap toVariantMap() const;
    // None when a field is missing or of another type.
    static std::optional<QuestionImagesFullScreenArguments> fromVariantMap(const QVariantMap &map);

    bool operator==(const QuestionImagesFullScreenArguments &) const = default;

private:
    int m_initialIndex = 0;
    int m_questionId = 0;
    QStringList m_imageNames;
};
