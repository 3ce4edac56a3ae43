#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One favourite list of the user: its id, its name and the ids of its questions. The list
// screens and the question tools read it from the list calls; the question tools change its
// `questions` in place.
class ListModel
{
    Q_GADGET
    QML_VALUE_TYPE(listModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QList<qint64> questions READ questions CONSTANT)

public:
    ListModel() = default;
    ListModel(qint64 id, QString name, QList<qint64> questions = {});

    // "id" an integer, "name" a text, "questionTotal" an integer (read, not kept), "questions"
    // an array of integers. Throws JsonFormatError otherwise.
    static ListModel fromJson(const QJsonObject &json);

    qint64 id() const { return m_id; }
    const QString &name() const { return m_name; }
    void setName(QString name) { m_name = std::move(name); }
    const QList<qint64> &questions() const { return m_questions; }
    QList<qint64> &questions() { return m_questions; }

    bool operator==(const ListModel &) const = default;

private:
    qint64 m_id = 0;
    QString m_name;
    QList<qint64> m_questions;
};
