#pragma once

#include <QString>
#include <QStringView>

namespace network {

// The path (and query) of a back-end call, appended to the base URL. Literal parts are written
// as they are; values are percent-encoded for their place, so that an e-mail address holding
// "/" or "+" stays one path segment and a keyword holding "&" stays one query value.
//
//     ApiPath(u"/resetpassword").segment(email).append(u"/validatetoken")
//     ApiPath(u"/questions").query(u"filter", keyword)
class ApiPath
{
public:
    explicit ApiPath(QStringView literal) : m_text(literal.toString()) {}

    ApiPath &append(QStringView literal);
    // "/" followed by the value encoded as one path segment.
    ApiPath &segment(QStringView value);
    ApiPath &segment(qint64 id);
    // "?" or "&", the name, "=" and the value encoded as a query value.
    ApiPath &query(QStringView name, QStringView value);
    ApiPath &query(QStringView name, qint64 value);

    const QString &toString() const { return m_text; }
    operator QString() const { return m_text; }

private:
    QString m_text;
    bool m_hasQuery = false;
};

// Percent-encodes everything but the characters a path segment allows as they are
// (unreserved, sub-delimiters, ":" and "@").
QString encodePathSegment(QStringView value);
// Percent-encodes everything but the unreserved characters.
QString encodeQueryValue(QStringView value);

}  // namespace network
