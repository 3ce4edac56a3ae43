#pragma once

#include "core/service_locator/feature.h"

#include <QList>

// Every feature of the application, in registration order.
const QList<const Feature *> &applicationFeatures();
