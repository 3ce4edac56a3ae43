#pragma once

#include "core/controllers/base_controller.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

#include <QtQml/qqmlregistration.h>

class QuestionExpansionTileService;
class QQmlEngine;
class QJSEngine;

// The application-wide controller of the question card of the list, notes and search screens
// and of the route "attachmentFullScreen". Its question tools show their loads through the
// view state (busy while the lists or the photo ids load).
class QuestionExpansionTileController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QuestionTools *tools READ tools CONSTANT)

public:
    explicit QuestionExpansionTileController(QuestionExpansionTileService *service, QObject *parent = nullptr);
    // The locator's instance, owned by C++.
    static QuestionExpansionTileController *create(QQmlEngine *, QJSEngine *);

    QuestionTools *tools() const { return m_tools; }

private:
    QuestionTools *m_tools;
};
