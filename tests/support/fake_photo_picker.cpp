#include "support/fake_photo_picker.h"

#include <stdexcept>
#include <utility>

QCoro::Task<std::optional<QString>> FakePhotoPicker::pickImage(ImageSource source, PhotoPickOptions options)
{
    requests.append({source, options});
    if (fail)
        throw std::runtime_error("camera unavailable");
    co_return std::as_const(pickedPath);  // QCoro 0.8 moves from a plain lvalue
}

QCoro::Task<std::optional<QString>> FakeImageFileDialog::chooseImageFile()
{
    ++openCount;
    co_return std::as_const(chosenPath);  // QCoro 0.8 moves from a plain lvalue
}
