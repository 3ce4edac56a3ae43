/*
 * Tests ImagePickerService with fakes for the phone's photo picker and the desktop's file dialog.
 * The fixture hands ownership of both fakes to the service and keeps raw pointers to them. Each
 * test sets what a fake returns, calls the service through runTask, then reads the fake's recorded
 * requests or open count. One test switches the global platform kind to phone, so the destructor
 * sets it back to desktop.
 */
#include "core/services/image_picker_service.h"

#include "core/platform/platform_info.h"
#include "support/fake_photo_picker.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using testsupport::runTask;

class ImagePickerServiceTest : public ::testing::Test
{
protected:
    ImagePickerServiceTest()
    {
        auto picker = std::make_unique<FakePhotoPicker>();
        auto dialog = std::make_unique<FakeImageFileDialog>();
        // The raw pointers are taken before the unique_ptrs are moved into the service, which then
        // owns both fakes. The pointers stay usable for as long as m_service lives.
        m_picker = picker.get();
        m_dialog = dialog.get();
        m_service = std::make_unique<ImagePickerService>(std::move(picker), std::move(dialog));
    }

    // PlatformInfo's kind is global state that one test switches to phone. Resetting it here keeps
    // later tests on the desktop path.
    ~ImagePickerServiceTest() override { PlatformInfo::setKindForTesting(PlatformKind::desktop); }

    FakePhotoPicker *m_picker;
    FakeImageFileDialog *m_dialog;
    std::unique_ptr<ImagePickerService> m_service;
};

TEST_F(ImagePickerServiceTest, PicksFromTheGivenSourceAtQuality25WithTheRearCamera)
{
    m_picker->pickedPath = QStringLiteral("/photos/1.jpg");
    for (const ImageSource source : {ImageSource::camera, ImageSource::gallery}) {
        SCOPED_TRACE(int(source));
        EXPECT_EQ(runTask(m_service->pickImage(source)), QStringLiteral("/photos/1.jpg"));
        ASSERT_FALSE(m_picker->requests.isEmpty());
        // takeLast removes the request it reads, so on the next iteration the list holds only that
        // call's request.
        const FakePhotoPicker::Request request = m_picker->requests.takeLast();
        EXPECT_EQ(request.source, source);
        EXPECT_EQ(request.options.imageQuality, 25);
        EXPECT_TRUE(request.options.preferRearCamera);
        EXPECT_FALSE(request.options.requestFullMetadata);
    }
}

TEST_F(ImagePickerServiceTest, TheUsersChoiceAsksTheMatchingSource)
{
    m_picker->pickedPath = QStringLiteral("/photos/1.jpg");
    const std::pair<ImagePickerSource, ImageSource> cases[] = {
        {ImagePickerSource::Gallery, ImageSource::gallery},
        {ImagePickerSource::Camera, ImageSource::camera},
    };
    for (const auto &[choice, source] : cases) {
        SCOPED_TRACE(int(choice));
        runTask(m_service->pickImage(toImageSource(choice)));
        ASSERT_EQ(m_picker->requests.size(), 1);
        EXPECT_EQ(m_picker->requests.takeLast().source, source);
    }
}

TEST_F(ImagePickerServiceTest, CancellationAndPickerErrorsGiveNone)
{
    // With no pickedPath set, the fake returns no path, as when the user cancels, and the service
    // gives nullopt. The second call gets the same result from a failing picker even though a path
    // is set.
    EXPECT_EQ(runTask(m_service->pickImage(ImageSource::camera)), std::nullopt);
    m_picker->pickedPath = QStringLiteral("/photos/1.jpg");
    m_picker->fail = true;
    EXPECT_EQ(runTask(m_service->pickImage(ImageSource::gallery)), std::nullopt);
}

TEST_F(ImagePickerServiceTest, DesktopFileComesFromTheFileDialog)
{
    // No chosenPath yet, so this open gives nullopt. It still counts as an open, which is why
    // openCount reaches 2 after the second call.
    EXPECT_EQ(runTask(m_service->chooseImageFile()), std::nullopt);
    m_dialog->chosenPath = QStringLiteral("C:/Users/a/b.jpg");
    EXPECT_EQ(runTask(m_service->chooseImageFile()), QStringLiteral("C:/Users/a/b.jpg"));
    EXPECT_EQ(m_dialog->openCount, 2);
    EXPECT_TRUE(m_picker->requests.isEmpty());
}

// The uploads' one road: the phone's picker with the chosen source, the desktop's file dialog.
TEST_F(ImagePickerServiceTest, ThePictureComesFromThePickerOnPhonesAndTheFileDialogOnDesktops)
{
    m_picker->pickedPath = QStringLiteral("/photos/1.jpg");
    m_dialog->chosenPath = QStringLiteral("C:/Users/a/b.jpg");

    // On desktop, which is the default kind, choosePicture ignores the camera source and opens the
    // file dialog. The picker gets no request.
    EXPECT_EQ(runTask(m_service->choosePicture(ImageSource::camera)), QStringLiteral("C:/Users/a/b.jpg"));
    EXPECT_EQ(m_dialog->openCount, 1);
    EXPECT_TRUE(m_picker->requests.isEmpty());

    PlatformInfo::setKindForTesting(PlatformKind::phone);
    EXPECT_EQ(runTask(m_service->choosePicture(ImageSource::camera)), QStringLiteral("/photos/1.jpg"));
    ASSERT_EQ(m_picker->requests.size(), 1);
    EXPECT_EQ(m_picker->requests.constFirst().source, ImageSource::camera);
    EXPECT_EQ(m_picker->requests.constFirst().options.imageQuality, 25);
    EXPECT_EQ(m_dialog->openCount, 1);
}
