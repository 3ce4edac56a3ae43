/*
 * Builds back-end call paths: literals are appended as given, values are percent-encoded for a
 * path segment or a query value, and a flag tracks whether the query has begun, so pairs join with
 * "?" first and "&" after.
 */
#include "core/network/api_path.h"

#include <QUrl>

namespace network {

QString encodePathSegment(QStringView value)
{
    // A slash in a value is still encoded, so "a/b" becomes "a%2Fb" and stays one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(value.toString(), "!$&'()*+,;=:@"));
}

QString encodeQueryValue(QStringView value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value.toString()));
}

ApiPath &ApiPath::append(QStringView literal)
{
    m_text += literal;
    // A literal holding "?" opens the query too.
    m_hasQuery = m_hasQuery || literal.contains(u'?');
    return *this;
}

ApiPath &ApiPath::segment(QStringView value)
{
    m_text += u'/' + encodePathSegment(value);
    return *this;
}

ApiPath &ApiPath::segment(qint64 id)
{
    return segment(QString::number(id));
}

ApiPath &ApiPath::query(QStringView name, QStringView value)
{
    m_text += (m_hasQuery ? u'&' : u'?') + encodeQueryValue(name) + u'=' + encodeQueryValue(value);
    m_hasQuery = true;
    return *this;
}

ApiPath &ApiPath::query(QStringView name, qint64 value)
{
    return query(name, QString::number(value));
}

}  // namespace network
