#pragma once

#include "core/enums/image_picker_source.h"
#include "core/phone/photo_picker/photo_picker.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class ImageFileDialog;

// The picker's source for what the user chose in a note-photo sheet.
ImageSource toImageSource(ImagePickerSource choice);

// Gives the photo uploads a picture to send: on phones from the camera or the gallery at a
// reduced quality, on desktops from the file-open dialog (the caller then re-encodes it with
// decodeAndSaveImage).
class ImagePickerService
{
public:
    // The platform's own picker and dialog.
    ImagePickerService();
    ImagePickerService(std::unique_ptr<PhotoPicker> photoPicker, std::unique_ptr<ImageFileDialog> fileDialog);
    virtual ~ImagePickerService();

    // The picture to upload: on phones the photo picked from the source, on desktops the file
    // chosen in the file-open dialog; none when the user cancels.
    QCoro::Task<std::optional<QString>> choosePicture(ImageSource source);

    // Phones: the picked photo's path; none when the user cancels or anything fails (never throws).
    virtual QCoro::Task<std::optional<QString>> pickImage(ImageSource source);
    // Desktop: the path of the file chosen in the file-open dialog; none when cancelled.
    virtual QCoro::Task<std::optional<QString>> chooseImageFile();

private:
    std::unique_ptr<PhotoPicker> m_photoPicker;
    std::unique_ptr<ImageFileDialog> m_fileDialog;
};
