/*
 * Chooses where an upload picture comes from: phones use the PhotoPicker with uploadOptions
 * (quality 25, rear camera, no full metadata), other platforms the image file dialog. Both are
 * injected through the second constructor, and the default one builds DesktopPhotoPicker and
 * QuickImageFileDialog. Photo-picker exceptions are logged under lcImagePicker and turned into no
 * result.
 */
#include "core/services/image_picker_service.h"

#include "core/platform/image_file_dialog.h"
#include "core/platform/platform_info.h"

#include <QLoggingCategory>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcImagePicker, "kavro.imagepicker")

constexpr PhotoPickOptions uploadOptions{.imageQuality = 25, .preferRearCamera = true, .requestFullMetadata = false};
}  // namespace

ImageSource toImageSource(ImagePickerSource choice)
{
    switch (choice) {
    case ImagePickerSource::Gallery:
        return ImageSource::gallery;
    case ImagePickerSource::Camera:
        return ImageSource::camera;
    }
    // Both enum values return inside the switch; Q_UNREACHABLE tells the compiler no other value
    // arrives here.
    Q_UNREACHABLE();
}

ImagePickerService::ImagePickerService()
    : ImagePickerService(std::make_unique<DesktopPhotoPicker>(), std::make_unique<QuickImageFileDialog>())
{
}

ImagePickerService::ImagePickerService(std::unique_ptr<PhotoPicker> photoPicker,
                                       std::unique_ptr<ImageFileDialog> fileDialog)
    : m_photoPicker(std::move(photoPicker)), m_fileDialog(std::move(fileDialog))
{
}

ImagePickerService::~ImagePickerService() = default;

QCoro::Task<std::optional<QString>> ImagePickerService::choosePicture(ImageSource source)
{
    // The source matters only on phones; the desktop branch ignores it.
    if (PlatformInfo::isPhone())
        co_return co_await pickImage(source);
    co_return co_await chooseImageFile();
}

QCoro::Task<std::optional<QString>> ImagePickerService::pickImage(ImageSource source)
{
    std::optional<QString> picked;
    try {
        picked = co_await m_photoPicker->pickImage(source, uploadOptions);
    } catch (const std::exception &error) {
        // No permission, no camera, a platform error: the caller sees no photo.
        qCWarning(lcImagePicker) << "photo picker failed:" << error.what();
    } catch (...) {
        qCWarning(lcImagePicker) << "photo picker failed";
    }
    co_return picked;
}

QCoro::Task<std::optional<QString>> ImagePickerService::chooseImageFile()
{
    co_return co_await m_fileDialog->chooseImageFile();
}
