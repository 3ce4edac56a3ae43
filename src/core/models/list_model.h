#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

// One favourite list of the user: its id, its name and the ids of its questions. The list
// screens and the question tools read it from the list calls; the question tools change its
// `questions` in place.
//
// A ListModel is one list object however many holders it has: copies share it, so a renaming
// or a question id added or removed through one holder (the card's lists) is seen through every
// other (the lists screen that adopted them). fromJson makes a new object each time.
class ListModel
{
    Q_GADGET
    QML_VALUE_TYPE(listModel)
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QList<qint64> questions READ questions CONSTANT)

public:
    ListModel();
    ListModel(qint64 id, QString name, QList<qint64> questions = {});

    // "id" an integer, "name" a text, "questionTotal" an integer (read, not kept), "questions"
    // an array of integers. Throws JsonFormatError otherwise.
    static ListModel fromJson(const QJsonObject &json);

    qint64 id() const { return d->id; }
    const QString &name() const { return d->name; }
    void setName(QString name) { d->name = std::move(name); }
    const QList<qint64> &questions() const { return d->questions; }
    QList<qint64> &questions() { return d->questions; }

    // Equal contents (whether or not the two are one object).
    bool operator==(const ListModel &other) const;
    // The two are one list object.
    bool isSameObject(const ListModel &other) const { return d == other.d; }

private:
    struct Data
    {
        qint64 id = 0;
        QString name;
        QList<qint64> questions;
    };
    std::shared_ptr<Data> d;
};
