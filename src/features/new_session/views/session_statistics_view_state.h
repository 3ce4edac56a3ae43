#pragma once

#include "features/new_session/engine/models/session_statistics_model.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the results screen (route "sessionStatisticsView") shows of a terminated classic
// session. The screen only displays: nothing here sends or changes data.
class SessionStatisticsViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // What the route hands the screen: the statistics record (the route requires one), or
    // arguments made by routeArguments(), below.
    Q_PROPERTY(QVariant arguments READ arguments WRITE setArguments NOTIFY changed)
    Q_PROPERTY(int note READ note NOTIFY changed)
    Q_PROPERTY(QString mention READ mention NOTIFY changed)
    Q_PROPERTY(int questionsNumber READ questionsNumber NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString perQuestionText READ perQuestionText NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(int correctAnswers READ correctAnswers NOTIFY changed)
    Q_PROPERTY(int wrongAnswers READ wrongAnswers NOTIFY changed)
    Q_PROPERTY(int questionsNotAnswered READ questionsNotAnswered NOTIFY changed)
    Q_PROPERTY(double correctFraction READ correctFraction NOTIFY changed)
    Q_PROPERTY(double wrongFraction READ wrongFraction NOTIFY changed)
    Q_PROPERTY(double notAnsweredFraction READ notAnsweredFraction NOTIFY changed)

public:
    using QObject::QObject;

    // The arguments that open the results screen on a session's statistics.
    static QVariantMap routeArguments(const SessionStatisticsModel &statistics);

    // One decimal, or none when that decimal is 0, both rounded to the nearest (12.96 gives 13).
    static QString formatNumber(double number);
    // Rounded up to a whole number, followed by "%".
    static QString percentageModifier(double value);
    // The same, for the gauge's centre as it fills.
    Q_INVOKABLE QString percentageText(double value) const { return percentageModifier(value); }
    // Whole minutes and the seconds left (never negative), each padded to two digits and
    // joined by ":" (3725 gives "62:05").
    static QString durationText(qint64 seconds);
    // count / total for a bar, kept within 0 to 1 (0 when there is no question).
    static double fraction(int count, int total);

    QVariant arguments() const { return m_arguments; }
    void setArguments(const QVariant &arguments);

    int note() const { return m_model.note; }
    QString mention() const { return m_model.mention.trimmed(); }
    int questionsNumber() const { return m_model.questionsNumber; }
    QString elapsedText() const { return durationText(m_model.duration); }
    QString perQuestionText() const { return formatNumber(m_model.durationOnQuestion) + QLatin1Char('s'); }
    QString mode() const { return m_model.mode; }
    int correctAnswers() const { return m_model.correctAnswers; }
    int wrongAnswers() const { return m_model.wrongAnswers; }
    int questionsNotAnswered() const { return m_model.questionsNotAnswered; }
    double correctFraction() const { return fraction(m_model.correctAnswers, m_model.questionsNumber); }
    double wrongFraction() const { return fraction(m_model.wrongAnswers, m_model.questionsNumber); }
    double notAnsweredFraction() const { return fraction(m_model.questionsNotAnswered, m_model.questionsNumber); }

signals:
    void changed();

private:
    QVariant m_arguments;
    SessionStatisticsModel m_model;
};
