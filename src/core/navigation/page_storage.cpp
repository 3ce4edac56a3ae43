#include "core/navigation/page_storage.h"

PageStorage::PageStorage(QObject *parent) : QObject(parent) {}

QVariant PageStorage::readState(const QString &key) const
{
    return m_values.value(key);
}

void PageStorage::writeState(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    emit written(key);
}
