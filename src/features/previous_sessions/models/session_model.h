#pragma once

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

// One session of the user's history, as the back-end's session list describes it. The
// properties are what a history card shows of it (the roles of the history's list).
struct SessionModel
{
    Q_GADGET
    Q_PROPERTY(qint64 sessionId READ sessionId CONSTANT)
    Q_PROPERTY(QString moduleName READ moduleName CONSTANT)
    Q_PROPERTY(QString sessionState READ sessionState CONSTANT)
    Q_PROPERTY(QString stateLabel READ stateLabel CONSTANT)
    Q_PROPERTY(QColor stateColor READ stateColor CONSTANT)
    Q_PROPERTY(QString startDate READ startDate CONSTANT)
    Q_PROPERTY(QString startTime READ startTime CONSTANT)
    Q_PROPERTY(QString visitedText READ visitedText CONSTANT)
    Q_PROPERTY(QString correctText READ correctText CONSTANT)
    Q_PROPERTY(QString wrongText READ wrongText CONSTANT)
    Q_PROPERTY(int wrongAnswers MEMBER wrongAnswers CONSTANT)

public:
    qint64 id = 0;
    int questionsNumber = 0;
    int questionsNotAnswered = 0;
    int correctAnswers = 0;
    int wrongAnswers = 0;
    int visitedQuestions = 0;
    int note = 0;
    QString mention;
    std::optional<QString> module;  // absent or null on the wire
    QString state;                  // "EnCours", "Terminee", "Abandonnee" or any other text, kept as sent
    QString mode;
    QString start;  // ISO 8601 date and time
    QString end;
    qint64 duration = 0;  // seconds
    // Kept as it came: an integral value is written back as an integer.
    double durationOnQuestion = 0;

    // Every key but `module` must be present with its type; throws JsonFormatError otherwise.
    static SessionModel fromJson(const QJsonObject &json);
    // The fifteen keys, in the order above.
    QByteArray toJson() const;
    bool operator==(const SessionModel &) const = default;

    qint64 sessionId() const { return id; }
    QString moduleName() const { return module.value_or(QString()); }
    QString sessionState() const { return state; }
    QString stateLabel() const;
    QColor stateColor() const;
    // The start in the computer's time zone: "dd/MM/yyyy" and "HH:mm".
    QString startDate() const;
    QString startTime() const;
    QString visitedText() const;
    QString correctText() const;
    QString wrongText() const;
};

Q_DECLARE_METATYPE(SessionModel)
