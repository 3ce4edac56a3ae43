#pragma once

#include "core/phone/photo_picker/photo_picker.h"
#include "core/platform/image_file_dialog.h"

#include <QList>

// Photo picker for tests: answers the path set here (none: the user cancels) or throws.
class FakePhotoPicker : public PhotoPicker
{
public:
    struct Request
    {
        ImageSource source;
        PhotoPickOptions options;
    };

    QCoro::Task<std::optional<QString>> pickImage(ImageSource source, PhotoPickOptions options) override;

    std::optional<QString> pickedPath;
    bool fail = false;  // throws std::runtime_error, as a platform error
    QList<Request> requests;
};

// File dialog for tests: "chooses" the path set here (none: the user cancels).
class FakeImageFileDialog : public ImageFileDialog
{
public:
    QCoro::Task<std::optional<QString>> chooseImageFile() override;

    std::optional<QString> chosenPath;
    int openCount = 0;
};
