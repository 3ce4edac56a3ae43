#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ImagePickerSourceNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ImagePickerSource)

// Where the user chose to take a note's photo from.
enum class ImagePickerSource { Gallery, Camera };
Q_ENUM_NS(ImagePickerSource)
}  // namespace ImagePickerSourceNs

using ImagePickerSource = ImagePickerSourceNs::ImagePickerSource;
