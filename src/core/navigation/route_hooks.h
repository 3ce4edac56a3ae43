#pragma once

#include <QString>

#include <utility>

// A record of route names that the application fills once at start-up, after every feature
// registered its routes (src/app/route_wiring.cpp), and that its owner reads when it navigates.
// The core and the features name only their own routes; where they lead to a route another
// module owns, they read it from such a record.
template<class Record>
class WiredRoutes
{
public:
    WiredRoutes() = delete;

    static const Record &get() { return s_record; }
    static void set(Record record) { s_record = std::move(record); }

private:
    static inline Record s_record{};
};

// The feature routes the core leads to: the first route, the profile menu, the sign-out, the
// ended sign-in and the push messages. The features that go back to the first screen or to the
// hub read them too.
struct RouteHooks
{
    // The first screen of a signed-out user (after the sign-out and the wipe).
    QString signedOut;
    // The signed-in user's hub.
    QString home;
    // The account screen ("Mon compte").
    QString account;
    // The profile screen ("Mon profile").
    QString profile;
    // The application's first route, which decides where the user starts.
    QString start;
};

inline const RouteHooks &routeHooks()
{
    return WiredRoutes<RouteHooks>::get();
}
