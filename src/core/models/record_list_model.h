#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <type_traits>
#include <utility>

// The part of every list model that QML sees: `count` and `get()`. QML binds a ListView or
// Repeater straight to it.
class ListModelBase : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ListModelBase)
    QML_UNCREATABLE("Made by C++ controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    virtual int count() const = 0;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count(); }

    // The record of a row (its `modelData`), or undefined outside the rows.
    Q_INVOKABLE QVariant get(int row) const { return data(index(row), Qt::UserRole); }

signals:
    void countChanged();
};

namespace record_list_detail {
// clang-format 14 lays a requires expression out as a function body.
// clang-format off
template<class Record>
concept Gadget = requires { Record::staticMetaObject; };
// clang-format on
}  // namespace record_list_detail

// A list of records for QML, changed in place with the proper row signals, so that views keep
// their place, their delegates and their scroll position.
//
// Roles: one per Q_PROPERTY of the record (a Q_GADGET), under the property's name, plus
// `modelData`, the whole record. A record that is not a gadget (a number, a text) has only
// `modelData`. In QML:
//
//     ListView { model: controller.modules; delegate: Text { text: name } }   // or modelData.name
//
// A controller keeps one instance for its whole life and exposes it as a CONSTANT property of
// type ListModelBase *.
template<class Record>
class RecordListModel : public ListModelBase
{
public:
    explicit RecordListModel(QObject *parent = nullptr) : ListModelBase(parent) {}

    const QList<Record> &records() const { return m_records; }
    const Record &at(qsizetype row) const { return m_records.at(row); }
    bool isEmpty() const { return m_records.isEmpty(); }
    int count() const override { return int(m_records.size()); }

    // Replaces every row (one reset).
    void reset(QList<Record> records)
    {
        const int before = count();
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
        if (before != count())
            emit countChanged();
    }
    void clear() { reset({}); }

    void append(Record record) { insert(count(), std::move(record)); }
    // Appends a page.
    void append(const QList<Record> &records)
    {
        if (records.isEmpty())
            return;
        beginInsertRows({}, count(), count() + int(records.size()) - 1);
        m_records.append(records);
        endInsertRows();
        emit countChanged();
    }
    void insert(int row, Record record)
    {
        Q_ASSERT(row >= 0 && row <= count());
        beginInsertRows({}, row, row);
        m_records.insert(row, std::move(record));
        endInsertRows();
        emit countChanged();
    }
    void removeAt(int row)
    {
        Q_ASSERT(row >= 0 && row < count());
        beginRemoveRows({}, row, row);
        m_records.removeAt(row);
        endRemoveRows();
        emit countChanged();
    }
    // Removes every record for which `matches` is true, first to last (one removal signal
    // each); the others keep their order. How many went.
    template<class Predicate>
    int removeAll(Predicate matches)
    {
        int removed = 0;
        for (int row = 0; row < count();) {
            if (matches(m_records[row])) {
                removeAt(row);
                ++removed;
            } else {
                ++row;
            }
        }
        return removed;
    }
    // Shows `records`: when each stands for the shown record of its row (`sameRow`), only the rows
    // whose record differs change in place; otherwise the list is reset.
    template<class SameRow>
    void update(QList<Record> records, SameRow sameRow)
    {
        const bool sameRows = records.size() == m_records.size()
                              && std::equal(records.cbegin(), records.cend(), m_records.cbegin(), sameRow);
        if (!sameRows) {
            reset(std::move(records));
            return;
        }
        for (int row = 0; row < count(); ++row) {
            if (!(records.at(row) == m_records.at(row)))
                replace(row, std::move(records[row]));
        }
    }
    // Replaces one record in place (dataChanged for its row).
    void replace(int row, Record record)
    {
        Q_ASSERT(row >= 0 && row < count());
        m_records[row] = std::move(record);
        emit dataChanged(index(row), index(row));
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        const Record &record = m_records[index.row()];
        if (role == modelDataRole)
            return QVariant::fromValue(record);
        if constexpr (record_list_detail::Gadget<Record>) {
            const int property = role - firstPropertyRole;
            const QMetaObject &meta = Record::staticMetaObject;
            if (property >= 0 && property < meta.propertyCount())
                return meta.property(property).readOnGadget(&record);
        }
        return {};
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> roles{{modelDataRole, QByteArrayLiteral("modelData")}};
        if constexpr (record_list_detail::Gadget<Record>) {
            const QMetaObject &meta = Record::staticMetaObject;
            for (int property = 0; property < meta.propertyCount(); ++property)
                roles.insert(firstPropertyRole + property, QByteArray(meta.property(property).name()));
        }
        return roles;
    }

    static constexpr int modelDataRole = Qt::UserRole;
    static constexpr int firstPropertyRole = Qt::UserRole + 1;

private:
    QList<Record> m_records;
};
