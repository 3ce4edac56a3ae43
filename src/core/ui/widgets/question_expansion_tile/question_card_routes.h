#pragma once

#include <QString>

// The question card's full-screen viewers: the names of the core's own routes, registered by
// the card's registerRoutes and opened by the card.
namespace QuestionCardRoutes {

inline const QString attachmentFullScreen = QStringLiteral("attachmentFullScreen");
inline const QString questionImagesFullScreen = QStringLiteral("questionImagesFullScreen");

}  // namespace QuestionCardRoutes
