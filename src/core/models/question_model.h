#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One favourite list of the user that holds a question.
class ListesFavoris
{
    Q_GADGET
    QML_VALUE_TYPE(listesFavoris)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    ListesFavoris() = default;
    ListesFavoris(qint64 id, QString name);

    // Throws JsonFormatError when a key is missing, null or of another type.
    static ListesFavoris fromJson(const QJsonObject &json);
    // Compact JSON text, keys "id" then "name".
    QByteArray toJson() const;

    qint64 id() const { return m_id; }
    const QString &name() const { return m_name; }

    bool operator==(const ListesFavoris &) const = default;

private:
    qint64 m_id = 0;
    QString m_name;
};

// One question as the back-end sends it, wherever questions appear (sessions, lists, notes,
// search). Read once from JSON and never changed.
class QuestionModel
{
    Q_GADGET
    QML_VALUE_TYPE(questionModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString module READ module CONSTANT)
    Q_PROPERTY(bool hasPictures READ hasPictures CONSTANT)
    Q_PROPERTY(int year READ year CONSTANT)
    Q_PROPERTY(bool catchingUp READ catchingUp CONSTANT)
    Q_PROPERTY(QString course READ course CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    // null when the question has no such proposition
    Q_PROPERTY(QVariant propositionA READ propositionAOrNull CONSTANT)
    Q_PROPERTY(QVariant propositionB READ propositionBOrNull CONSTANT)
    Q_PROPERTY(QVariant propositionC READ propositionCOrNull CONSTANT)
    Q_PROPERTY(QVariant propositionD READ propositionDOrNull CONSTANT)
    Q_PROPERTY(QVariant propositionE READ propositionEOrNull CONSTANT)
    Q_PROPERTY(QString correctAnswers READ correctAnswers CONSTANT)
    Q_PROPERTY(QString customAnswers READ customAnswers CONSTANT)
    Q_PROPERTY(bool hasNote READ hasNote CONSTANT)
    Q_PROPERTY(bool isReported READ isReported CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(bool hasAttachments READ hasAttachments CONSTANT)
    Q_PROPERTY(bool isHidden READ isHidden CONSTANT)
    Q_PROPERTY(int attachmentsTotal READ attachmentsTotal CONSTANT)
    Q_PROPERTY(bool isCasClinique READ isCasClinique CONSTANT)
    Q_PROPERTY(qint64 casCliniqueId READ casCliniqueId CONSTANT)
    Q_PROPERTY(int orderCasClinique READ orderCasClinique CONSTANT)
    Q_PROPERTY(int casCliniqueTotalQuestion READ casCliniqueTotalQuestion CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString customType READ customType CONSTANT)
    Q_PROPERTY(QList<ListesFavoris> listesFavoris READ listesFavoris CONSTANT)

public:
    QuestionModel() = default;

    // Every key is required and non-null except the five propositions (absent or null:
    // none). Throws JsonFormatError otherwise; unknown keys are ignored.
    static QuestionModel fromJson(const QJsonObject &json);
    // The question as the screens hand it to a question card: its module, course and text
    // without the blanks around them.
    QuestionModel withTrimmedTexts() const;
    // Compact JSON text with the 27 keys in the order of the record (a missing proposition
    // is written as null).
    QByteArray toJson() const;

    qint64 id() const { return m_id; }
    const QString &module() const { return m_module; }
    bool hasPictures() const { return m_hasPictures; }
    int year() const { return m_year; }
    bool catchingUp() const { return m_catchingUp; }
    const QString &course() const { return m_course; }
    const QString &text() const { return m_text; }
    const std::optional<QString> &propositionA() const { return m_propositionA; }
    const std::optional<QString> &propositionB() const { return m_propositionB; }
    const std::optional<QString> &propositionC() const { return m_propositionC; }
    const std::optional<QString> &propositionD() const { return m_propositionD; }
    const std::optional<QString> &propositionE() const { return m_propositionE; }
    const QString &correctAnswers() const { return m_correctAnswers; }
    const QString &customAnswers() const { return m_customAnswers; }
    bool hasNote() const { return m_hasNote; }
    bool isReported() const { return m_isReported; }
    const QString &note() const { return m_note; }
    bool hasAttachments() const { return m_hasAttachments; }
    bool isHidden() const { return m_isHidden; }
    int attachmentsTotal() const { return m_attachmentsTotal; }
    bool isCasClinique() const { return m_isCasClinique; }
    qint64 casCliniqueId() const { return m_casCliniqueId; }
    int orderCasClinique() const { return m_orderCasClinique; }
    int casCliniqueTotalQuestion() const { return m_casCliniqueTotalQuestion; }
    const QString &type() const { return m_type; }
    const QString &customType() const { return m_customType; }
    const QList<ListesFavoris> &listesFavoris() const { return m_listesFavoris; }

    bool operator==(const QuestionModel &) const = default;

private:
    static QVariant orNull(const std::optional<QString> &text);
    QVariant propositionAOrNull() const { return orNull(m_propositionA); }
    QVariant propositionBOrNull() const { return orNull(m_propositionB); }
    QVariant propositionCOrNull() const { return orNull(m_propositionC); }
    QVariant propositionDOrNull() const { return orNull(m_propositionD); }
    QVariant propositionEOrNull() const { return orNull(m_propositionE); }

    qint64 m_id = 0;
    QString m_module;
    bool m_hasPictures = false;
    int m_year = 0;
    bool m_catchingUp = false;
    QString m_course;
    QString m_text;
    std::optional<QString> m_propositionA;
    std::optional<QString> m_propositionB;
    std::optional<QString> m_propositionC;
    std::optional<QString> m_propositionD;
    std::optional<QString> m_propositionE;
    QString m_correctAnswers;
    QString m_customAnswers;
    bool m_hasNote = false;
    bool m_isReported = false;
    QString m_note;
    bool m_hasAttachments = false;
    bool m_isHidden = false;
    int m_attachmentsTotal = 0;
    bool m_isCasClinique = false;
    qint64 m_casCliniqueId = 0;
    int m_orderCasClinique = 0;
    int m_casCliniqueTotalQuestion = 0;
    QString m_type;
    QString m_customType;
    QList<ListesFavoris> m_listesFavoris;
};
