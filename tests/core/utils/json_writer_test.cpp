// The JSON writer escapes every text exactly as QJsonDocument does, so files written before
// and after stay byte for byte the same, and reads back to the same text.
#include "core/utils/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(JsonWriter, EncodesTextsAsQJsonDocumentDoes)
{
    QString everyControl;
    for (char16_t c = 0; c < 0x20; ++c)
        everyControl += QChar(c);
    const QStringList texts{
        QString(),
        QStringLiteral("Insuffisance cardiaque"),
        QStringLiteral("guillemets \" et barre \\ / oblique"),
        QStringLiteral("ligne\nretour\rtab\tfin"),
        everyControl,
        QStringLiteral("cœur, fièvre, œdème – 10 µg"),
        QStringLiteral("emoji 🫀 et arabe العربية"),
        QStringLiteral("\u007f\u0080\u00ff\u2028\u2029"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray expected = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(json::encodeString(text), expected.mid(1, expected.size() - 2));
        const QByteArray object = json::ObjectWriter().add(QLatin1StringView("t"), text).toJson();
        EXPECT_EQ(QJsonDocument::fromJson(object).object().value(QLatin1StringView("t")).toString(), text);
    }
}
