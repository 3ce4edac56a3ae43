#pragma once

#include "core/network/network_picture_source.h"

#include <QtQml/qqmlregistration.h>

// The source of an Image that shows the user's profile picture, fetched with the bearer token
// alone; an account without a picture leaves `source` empty (see NetworkPictureSource).
class ProfilePictureSource : public NetworkPictureSource
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProfilePictureSource(QObject *parent = nullptr) : NetworkPictureSource(Access::bearerOnly, parent) {}
};
