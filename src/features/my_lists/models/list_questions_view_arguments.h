#pragma once

#include "core/models/list_model.h"
#include "core/models/route_argument_fields.h"

#include <QJSValue>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The arguments of the route "listQuestions": the favourite list whose questions it shows,
// which the screen reads by its `id` and `name`.
struct ListQuestionsViewArguments
{
    qint64 listId = 0;

    // The record when "list" is a favourite list, or an object with a whole-number "id" and a
    // text "name" (as a screen test or QML hands it).
    static std::optional<ListQuestionsViewArguments> read(const QVariantMap &map)
    {
        const QVariant list = map.value(QStringLiteral("list"));
        if (list.metaType() == QMetaType::fromType<ListModel>())
            return ListQuestionsViewArguments{list.value<ListModel>().id()};
        QVariantMap fields;
        if (list.metaType() == QMetaType::fromType<QVariantMap>())
            fields = list.toMap();
        else if (list.metaType() == QMetaType::fromType<QJSValue>())
            fields = list.value<QJSValue>().toVariant().toMap();
        else
            return std::nullopt;
        const std::optional<qint64> id = routearguments::wholeNumberField(fields, QStringLiteral("id"));
        if (!id || !routearguments::textField(fields, QStringLiteral("name")))
            return std::nullopt;
        return ListQuestionsViewArguments{*id};
    }
};
