#pragma once

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The arguments of the full-screen views of a question's note photos (the question card's
// and the session player's).
class AttachmentsFullScreenArguments
{
    Q_GADGET
    QML_VALUE_TYPE(attachmentsFullScreenArguments)
    Q_PROPERTY(int initialIndex READ initialIndex CONSTANT)
    Q_PROPERTY(int questionId READ questionId CONSTANT)

public:
    AttachmentsFullScreenArguments() = default;
    AttachmentsFullScreenArguments(int initialIndex, int questionId);

    // The index of the photo tapped, shown first.
    int initialIndex() const { return m_initialIndex; }
    // The question whose note photos are shown.
    int questionId() const { return m_questionId; }

    QVariantMap toVariantMap() const;
    // None when a field is missing or of another type.
    static std::optional<AttachmentsFullScreenArguments> fromVariantMap(const QVariantMap &map);

    bool operator==(const AttachmentsFullScreenArguments &) const = default;

private:
    int m_initialIndex = 0;
    int m_questionId = 0;
};
