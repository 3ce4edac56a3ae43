#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

// One session of the user's history, as the back-end's session list describes it.
struct SessionModel
{
    qint64 id = 0;
    int questionsNumber = 0;
    int questionsNotAnswered = 0;
    int correctAnswers = 0;
    int wrongAnswers = 0;
    int visitedQuestions = 0;
    int note = 0;
    QString mention;
    std::optional<QString> module;  // absent or null on the wire
    QString state;  // "EnCours", "Terminee", "Abandonnee" or any other text, kept as sent
    QString mode;
    QString start;  // ISO 8601 date and time
    QString end;
    int duration = 0;
    // Kept as it came: an integral value is written back as an integer.
    double durationOnQuestion = 0;

    // Every key but `module` must be present with its type; throws JsonFormatError otherwise.
    static SessionModel fromJson(const QJsonObject &json);
    // The fifteen keys, in the order above.
    QByteArray toJson() const;
    bool operator==(const SessionModel &) const = default;
};

Q_DECLARE_METATYPE(SessionModel)
