#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One answer of the running session: submitted to the back-end and kept in the resume data.
struct SessionAnswerModel
{
    Q_GADGET
    Q_PROPERTY(qint64 questionId MEMBER questionId)
    Q_PROPERTY(QString answer MEMBER answer)
    Q_PROPERTY(qint64 duration MEMBER duration)

public:
    // The answer words of the back-end.
    static inline const QString correct = QStringLiteral("Juste");
    static inline const QString wrong = QStringLiteral("Fausse");
    static inline const QString visited = QStringLiteral("Consultee");

    qint64 questionId = 0;
    QString answer;
    qint64 duration = 0;  // seconds

    static SessionAnswerModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const SessionAnswerModel &) const = default;
};

Q_DECLARE_METATYPE(SessionAnswerModel)
