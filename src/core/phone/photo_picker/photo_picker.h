#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

enum class ImageSource { camera, gallery };

struct PhotoPickOptions
{
    int imageQuality = 100;  // the picker re-compresses at this JPEG quality where it can
    bool preferRearCamera = true;
    bool requestFullMetadata = true;
};

// The photo picker of phone builds: the camera or the gallery.
class PhotoPicker
{
public:
    virtual ~PhotoPicker() = default;

    // The path of the picked photo; none when the user cancels. May throw on platform errors.
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source, PhotoPickOptions options) = 0;
};

// Desktop builds have no camera or gallery picker: nothing is ever picked.
class DesktopPhotoPicker : public PhotoPicker
{
public:
    QCoro::Task<std::optional<QString>> pickImage(ImageSource source, PhotoPickOptions options) override;
};
