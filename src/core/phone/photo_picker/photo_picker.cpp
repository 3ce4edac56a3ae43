/*
 * On desktop every pick ends as if the user had cancelled.
 */
#include "core/phone/photo_picker/photo_picker.h"

QCoro::Task<std::optional<QString>> DesktopPhotoPicker::pickImage(ImageSource, PhotoPickOptions)
{
    co_return std::nullopt;
}
