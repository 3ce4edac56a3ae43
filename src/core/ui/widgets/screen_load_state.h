#pragma once

#include "core/models/failure.h"
#include "core/navigation/route_binding.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// The load of a screen's data and the error panel it leads to, which a screen's own state
// derives from: a load clears the last failure, runs the screen's call and keeps its Failure
// for the error panel (its message, and whether it was unexpected). A load starts only while
// the screen's route is open and the screen has what it needs (`canLoad`, its controller); once
// that route has gone, a late answer changes nothing on the screen.
class ScreenLoadState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a screen's state")
    Q_PROPERTY(bool hasLoadingError READ hasLoadingError NOTIFY changed)
    Q_PROPERTY(QString loadingErrorMessage READ loadingErrorMessage NOTIFY changed)
    // A load has succeeded, and none has started since.
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)

public:
    // A load: the screen's call, made when the load starts.
    using LoadStep = std::function<QCoro::Task<void>()>;

    bool hasLoadingError() const { return m_failure.has_value(); }
    QString loadingErrorMessage() const { return m_failure ? m_failure->message : QString(); }
    bool isLoadingErrorUnexpected() const { return m_failure && m_failure->isUnexpected; }
    bool isLoaded() const { return m_isLoaded; }

signals:
    void changed();

protected:
    explicit ScreenLoadState(QObject *parent = nullptr);

    // Starts a load now.
    void loadNow(const LoadStep &step);
    // Starts a load once the current frame is drawn.
    void loadLater(LoadStep step);
    // Whether a load can start now (the screen has its controller).
    virtual bool canLoad() const = 0;
    // A load is starting, before `changed` is sent: the screen drops what it showed of the
    // previous one.
    virtual void loadStarting() {}

    const RouteBinding m_route;

private:
    std::optional<Failure> m_failure;
    bool m_isLoaded = false;
};
